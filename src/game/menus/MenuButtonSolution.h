#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/menus/MenuButton.h"

namespace Zentrel {

// The level select's way to a solved level's best solution: it plays the solution back on the
// board (the menu folds away first). Usable while the level shown has a best solution recorded,
// or, before the player has solved it, a designer's solution: that one is shown only once the
// player has confirmed it (a first press asks, a second shows it), so no one sees it by mistake.
class MenuButtonSolution : public MenuButton {
public:
    // The question of the first press, held over the board until answered or left.
    std::string question = "Show the designer's solution?";

    // The buttons above it, in the order up should try them (the level arrows); when none is
    // usable, up leads to the menu's top row.
    std::vector<Engine::Ref<ComponentButton>> above;

    void Update() override;
    void OnDisable() override { StopAsking(); }
    // The menu closes: an open question is left unanswered.
    static void StopAsking();

protected:
    void DoAction() override;

private:
    static inline bool asking_ = false;
    static inline int askedLevel_ = 0;
};

}  // namespace Zentrel
