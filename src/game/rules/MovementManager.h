#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "game/rules/CharacterSettings.h"

namespace Zentrel {

class Character;
class UndoManager;

// Turns one direction into one turn: both characters slide, the turn is recorded for undo, it
// costs a move, and the triangles step.
class MovementManager : public Engine::Component {
public:
    static inline Engine::Event<Engine::Vec2> OnMove;

    // The player's directions, heard from Start on; the scene hands in the input's.
    Engine::Event<Engine::Vec2>* directions = nullptr;
    // While it holds, the player's directions wait (a best solution playing itself back).
    std::function<bool()> directionsHeld;
    Engine::Ref<UndoManager> undoManager;
    // Shows the moves left (the heart row), at once on every change of the count.
    std::function<void(int)> showMoves;
    CharacterSettings movementSettings;
    int move = 0;
    bool reversed = false;
    Engine::Ref<Character> leftCharacter;
    Engine::Ref<Character> rightCharacter;

    void Start() override;
    void OnDestroy() override;

    void Init(int moveCount, bool reversedLevel);
    void Move(Engine::Vec2 direction);
    void Move(Character& character, Engine::Vec2 direction);
    void AddMove(int add);
    void SetMove(int value);
    void SetLeftCharacter(Engine::Vec2 position);
    void SetRightCharacter(Engine::Vec2 position);

private:
    void PlaceCharacter(Character* c, Engine::Vec2 position);
    Engine::Event<Engine::Vec2>* subscribed_ = nullptr;
    size_t inputSubscription_ = 0;
};

}  // namespace Zentrel
