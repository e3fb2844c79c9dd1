#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Component.h"

namespace Engine {
class ActionEvent;
class InputAction;
class InputSystem;
}  // namespace Engine

namespace Zentrel {

// Routes the actions of the "PlayerAids" map, which sits beside the game's three maps in the
// action asset: Redo plays the last undone turn again, Hint asks for the next move of a
// shortest solution, and RedoChord is the Z of Ctrl+Shift+Z, redo too (the router leaves that Z
// to it rather than undoing). Both rest, as the game screen's buttons do, while a level opens or
// closes, while the menu is open, in the editor's edit mode and while a best solution plays
// itself back (PlayerAids, beside the aids' buttons, holds the aids and that rule, so that the
// buttons reach them without the router). Once a level is solved, a move closes it at once: the
// closing cascade jumps to its end and the next level opens with its full cascade as ever.
class PlayerAidsInput : public Engine::Component {
public:
    static constexpr const char* mapName = "PlayerAids";

    void Start() override;
    void OnDestroy() override;
    void Update() override;

    // The aids, as their keys ask for them.
    static void RedoAction();
    static void HintAction();

    // Whether a press of the undo key is the Z of Ctrl+Shift+Z, which redoes instead.
    static bool TakesUndoPress();
    // Whether a release of the undo key ends such a press.
    static bool TakesUndoRelease() { return chordHeld_; }

private:
    static bool ChordModifiersHeld();
    // Whether the level is solved and closing, so that a move can cut the closing short.
    static bool ClosingSolvedLevel();

    struct Subscription {
        Engine::InputAction* action;
        Engine::ActionEvent* event;
        int handle;
    };
    std::vector<Subscription> subscriptions_;
    std::size_t moveSubscription_ = 0;
    bool skipClose_ = false;
    static inline Engine::InputSystem* input_ = nullptr;
    static inline bool chordHeld_ = false;
};

}  // namespace Zentrel
