/*
 * Gives access to the level under edit, keeps it among the player's own levels and puts another in
 * its place. The Director holds the level, while OwnLevels decides which file a keep goes to.
 */
#include "game/sandbox/EditedLevel.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "game/board/GridEntity.h"
#include "game/flow/Director.h"
#include "game/rules/Character.h"
#include "game/sandbox/EditorHistory.h"
#include "game/sandbox/SandboxManager.h"
#include "game/services/OwnLevels.h"

namespace Zentrel {

std::optional<GameLevel> EditedLevel::Now() {
    Director* director = Director::instance.Get();
    return director ? director->EditedLevelNow() : std::nullopt;
}

void EditedLevel::Keep() {
    if (!OwnLevels::IsOpen()) return;
    const Engine::Scene& scene = Engine::Runtime::scene();
    // A board with nothing on it is nothing made.
    if (scene.FindObjectsOfType<Character>().empty() &&
        scene.FindObjectsOfType<GridEntity>().empty())
        return;
    if (std::optional<GameLevel> level = Now()) OwnLevels::Keep(*level);
}

bool EditedLevel::Open(const GameLevel& level, const std::filesystem::path& keptFile) {
    Director* director = Director::instance.Get();
    if (!director || Director::gameMode != GameMode::SandboxEdit) return false;
    // The order matters: Keep and Seal work with the file of the outgoing level, so both come
    // before StartNew or ContinueIn changes it. Init comes last, once level and reversed flag are
    // set.
    Keep();
    EditorHistory::Seal();
    EditorHistory::NoteSolution(level);  // a level comes with its own designer's solution
    director->editingGameLevel = level;
    SandboxManager::SetReversed(level.reversed);
    if (keptFile.empty())
        OwnLevels::StartNew();
    else
        OwnLevels::ContinueIn(keptFile);
    director->Init();
    return true;
}

}  // namespace Zentrel
