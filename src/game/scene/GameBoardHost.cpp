/*
 * Answers the board rules' questions from the game's global state and hands their events on to the
 * sound, the achievements and the level's progress. It has no data of its own, so one shared
 * instance serves every caller and each answer reflects the state at the moment of the call.
 */
#include "game/scene/GameBoardHost.h"

#include "game/flow/LevelManager.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/LevelAnimation.h"
#include "game/services/AchievementManager.h"
#include "game/services/LevelRecords.h"
#include "game/state/PlayState.h"
#include "game/state/PlayerOptions.h"

namespace Zentrel {

GameBoardHost& GameBoardHost::Shared() {
    static GameBoardHost host;
    return host;
}

bool GameBoardHost::LevelLoading() const {
    return LevelAnimation::isLevelLoading;
}

bool GameBoardHost::Editing() const {
    return PlayState::mode == GameMode::SandboxEdit;
}

bool GameBoardHost::ReducedMotion() const {
    return PlayerOptions::reducedMotion();
}

// Without an audio manager the sound is dropped, so the rules can run where none exists.
void GameBoardHost::PlaySound(const AudioSourceSettings* sound, int side) {
    if (AudioManager::instance) AudioManager::instance->PlaySFX(sound, side, false);
}

void GameBoardHost::Achieve(int achievementNumber) {
    AchievementManager::Achieve(achievementNumber);
}

void GameBoardHost::TurnTaken() {
    // A pack's levels are numbered within the pack, and while a generated level is played the
    // number is still the shipped level left: only a shipped level counts.
    if (!LevelRecords::Played().Shipped()) return;
    // Runs on every turn, not just the first, so Achieve is called again for each further turn on
    // these levels.
    if (LevelManager::levelIndex == 1) Achieve(kFirstStepsAchievement);
    if (LevelManager::levelIndex == 71) Achieve(kLevelSeventyOneAchievement);
}

void GameBoardHost::DiamondTaken(const AudioSourceSettings* firstDiamond,
                                 const AudioSourceSettings* secondDiamond, int side,
                                 const AudioSourceSettings* success) {
    LevelManager::CollectDiamond(firstDiamond, secondDiamond, side, success);
}

// Takes one diamond off the count; unlike DiamondTaken it passes on neither a side nor a sound.
void GameBoardHost::DiamondGivenBack() {
    LevelManager::AddDiamonds(-1);
}

}  // namespace Zentrel
