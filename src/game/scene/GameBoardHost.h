#pragma once

#include "game/rules/BoardHost.h"

namespace Zentrel {

// The game around the board, as its rules see it: the opening cascade, the editor, the player's
// options, the sound, the achievements and the level's progress. The game scene installs it.
class GameBoardHost : public BoardHost {
public:
    // The shipped levels' achievements of a turn taken on level 1 and on level 71.
    static constexpr int kFirstStepsAchievement = 1;
    static constexpr int kLevelSeventyOneAchievement = 7;

    static GameBoardHost& Shared();

    bool LevelLoading() const override;
    bool Editing() const override;
    bool ReducedMotion() const override;
    void PlaySound(const AudioSourceSettings* sound, int side) override;
    void Achieve(int achievementNumber) override;
    void TurnTaken() override;
    void DiamondTaken(const AudioSourceSettings* firstDiamond,
                      const AudioSourceSettings* secondDiamond, int side,
                      const AudioSourceSettings* success) override;
    void DiamondGivenBack() override;
};

}  // namespace Zentrel
