/*
 * Takes an attempt from its diamonds to the next level. CollectDiamond starts Collect, which on
 * the second diamond freezes the characters, saves the next number, waits for the board to settle
 * and starts LoadLevel. LoadLevel closes the old level, handles the end of a pack or of the
 * shipped levels, and has the Director build the next one. The counters live in PlayState, and a
 * hold on the loading state passes from Collect to LoadLevel.
 */
#include "game/flow/LevelManager.h"

#include "game/board/Finder.h"
#include "game/flow/Director.h"
#include "game/flow/DirectorHost.h"
#include "game/flow/EndlessPlay.h"
#include "game/flow/PackSession.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/LevelAnimation.h"
#include "game/rules/Character.h"
#include "game/services/AchievementManager.h"
#include "game/services/LevelRecords.h"
#include "game/services/SaveManager.h"
#include "game/services/SolutionReplay.h"
#include "game/utils/DebugUtils.h"
#include "game/utils/RoutineUtils.h"

namespace Zentrel {

void LevelManager::Init(int currentLevelIndex) {
    levelIndex = currentLevelIndex;
    // The last level only ever rises here: with 20 stored, opening level 12 leaves 20. A pack's
    // numbers count within the pack and would falsify it.
    if (!PackSession::Active() && SaveManager::GetLastLevel() < levelIndex &&
        !SaveManager::GetAllPuzzlesFinished())
        SaveManager::SetLastLevel(levelIndex);
    Halvek::Utils::DebugUtils::LogReady(">LevelManager.Init()</color>");
}

void LevelManager::CollectDiamond(const AudioSourceSettings* firstDiamond,
                                  const AudioSourceSettings* secondDiamond, int side,
                                  const AudioSourceSettings* success) {
    Halvek::Utils::RoutineUtils::RunRoutine(Collect(firstDiamond, secondDiamond, side, success));
}

Engine::Routine LevelManager::Collect(const AudioSourceSettings* firstDiamond,
                                      const AudioSourceSettings* secondDiamond, int side,
                                      const AudioSourceSettings* success) {
    // Lives in the routine's frame, so each early co_return below lowers the count again.
    RunningGuard running;
    AddDiamonds(1);
    if (collectedDiamonds == 1 && AudioManager::instance)
        AudioManager::instance->PlaySFX(firstDiamond, side, false);
    if (collectedDiamonds <= 1) co_return;
    ++solvedCount;

    if (AudioManager::instance) {
        AudioManager::instance->PlaySFX(secondDiamond, side, false);
        AudioManager::instance->PlaySFX(success, 0, false);
    }
    for (auto& c : Finder::allCharacters)
        if (c) c->MakeUninteractable();
    // Play-testing in the editor and a best solution playing itself back lead nowhere.
    if (Director::gameMode != GameMode::Game || SolutionReplay::IsRunning()) co_return;

    const RunningCount::Hold loading = LevelAnimation::isLevelLoading.Begin();
    // A generated level opens the next generated one (or, the day's level, the shipped level
    // left); the shipped progress, and a pack's, stay where they were.
    const bool generated = EndlessPlay::Active();
    // Asked before the day's level gives the board back to the shipped level left.
    const bool shipped = LevelRecords::Played().Shipped();
    // Solving shipped level 12 gives 13; a generated level played over 12 gives 12 again.
    const int next = generated ? levelIndex : levelIndex + 1;
    // SetLevel clamps to the pack's last level while next does not: after level 5 of 5 the session
    // stays at 5, but LoadLevel gets 6 and knows by it that the pack is over.
    if (!generated && PackSession::Active())
        PackSession::SetLevel(next);
    else if (!generated)
        SaveManager::SetCurrentLevel(next);
    Engine::Ref<Character> left, right;
    for (auto& c : Finder::allCharacters)
        if (c && c->Position2D().x < 0) {
            left = c;
            break;
        }
    for (auto& c : Finder::allCharacters)
        if (c && c->Position2D().x > 0) {
            right = c;
            break;
        }
    // Holds the two references by value; a side without a character counts as still.
    auto stillMoving = [left, right] { return (left && left->moving) || (right && right->moving); };
    Engine::WaitWhile settle{stillMoving};
    co_await settle;
    co_await Engine::WaitForSecondsRealtime{0.1f};
    // Waits a second time because a character can start moving again during the short pause.
    Engine::WaitWhile settleAgain{stillMoving};
    co_await settleAgain;
    co_await Engine::WaitForSecondsRealtime{0.2f};
    if (generated) EndlessPlay::Advance();
    Halvek::Utils::RoutineUtils::RunRoutine(LoadLevel(next, shipped, loading));
}

Engine::Routine LevelManager::LoadLevel(int targetLevelIndex, bool afterShipped,
                                        RunningCount::Hold loading) {
    RunningGuard running;
    if (Director::instance) Director::instance->CloseLevel();
    // Must come before the wait below: that waits until no hold is left, and this routine's own
    // would keep it waiting.
    loading.End();
    Engine::WaitWhile closing{[] { return LevelAnimation::isLevelLoading.Running(); }};
    co_await closing;
    co_await Engine::WaitForSecondsRealtime{0.1f};
    if (PackSession::Active()) {
        // The end of a pack is the way back to the shipped levels.
        if (targetLevelIndex > PackSession::Count()) PackSession::Finish();
    } else if (targetLevelIndex > levelCount) {
        SaveManager::SetAllPuzzlesFinished(true);
        SaveManager::SetCurrentLevel(1);
        if (Director::instance && Director::instance->host)
            Director::instance->host->RecalculateMenu();
        AchievementManager::Achieve(kAllPuzzlesFinishedAchievement);
    } else if (afterShipped && targetLevelIndex == 82) {
        // Target 82 means that level 81 was just solved.
        AchievementManager::Achieve(kLevelEightyOneSolvedAchievement);
    }
    if (Director::instance) Director::instance->Init();
}

}  // namespace Zentrel
