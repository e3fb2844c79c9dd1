#pragma once

#include "engine/core/Component.h"

namespace Zentrel {

// Keeps what a solve while play-testing proves: its inputs become the edited level's designer's
// solution (the shortest such solve of the board wins), and the level's file is written with it
// at once.
class PlayTestSolution : public Engine::Component {
public:
    void Update() override;

private:
    int solvedSeen_ = 0;
};

}  // namespace Zentrel
