#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Zentrel {

// A level solved while play-testing leads nowhere of itself: the board's line says it was solved
// and in how many turns, and the way back to editing (the play/pause button, with its key or pad
// button), and that button breathes like undo and restart do when the moves are spent.
class PlayTestSolved : public Engine::Component {
public:
    static constexpr const char* kOwner = "playTestSolved";

    float pulseTime = 1.2f;
    // "Solved in {n} moves", "Solved in 1 move", and the way back added to it ({line}, {key}).
    std::string solvedText;
    std::string solvedOneText;
    std::string backKeysText;
    std::string backText;

    void Update() override;
    // The line follows the frame's end, where undo and the solving pickup have acted.
    void LateUpdate() override;
    void OnDestroy() override;

    // Whether a play-tested level stands solved.
    static bool Solved();

private:
    std::string LineNow() const;

    bool pulsing_ = false;
};

}  // namespace Zentrel
