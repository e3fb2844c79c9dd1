#pragma once

#include <cstddef>
#include <string>

#include "engine/core/Component.h"

namespace Zentrel {

// A move made while a level still opens is not taken (the board takes no input until its
// opening cascade has ended, and a move is never kept for later: it could spend a move on a
// level not yet seen). So that the move is not lost without a sign, the board's line says the
// level is still opening, until it has opened.
class OpeningNotice : public Engine::Component {
public:
    static constexpr const char* kOwner = "opening";

    // "The level is still opening"; nothing is said without it.
    std::string line;

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Whether a level's opening cascade runs now in the game.
    static bool LevelOpening();

private:
    std::size_t moveSubscription_ = 0;
};

}  // namespace Zentrel
