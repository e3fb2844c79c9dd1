#include "game/flow/Director.h"

#include <cstdio>

#include "engine/core/Runtime.h"
#include "engine/core/TransformTweens.h"
#include "game/board/Entity.h"
#include "game/board/Finder.h"
#include "game/board/GridSystem.h"
#include "game/board/LevelGameBuilder.h"
#include "game/flow/DirectorHost.h"
#include "game/flow/EndlessPlay.h"
#include "game/flow/EndlessTuning.h"
#include "game/flow/LevelManager.h"
#include "game/flow/SandboxStateMapping.h"
#include "game/input/InputDeviceInterface.h"
#include "game/presentation/BackgroundChanger.h"
#include "game/presentation/CameraSizeManager.h"
#include "game/presentation/HeartContainer.h"
#include "game/presentation/LevelAnimation.h"
#include "game/presentation/LevelNumber.h"
#include "game/rules/Character.h"
#include "game/rules/MovementManager.h"
#include "game/rules/RedoManager.h"
#include "game/rules/ReplayManager.h"
#include "game/rules/Transporter.h"
#include "game/rules/Triangle.h"
#include "game/rules/UndoManager.h"
#include "game/services/Debugger.h"
#include "game/services/OwnLevels.h"
#include "game/services/RecordKeeper.h"
#include "game/utils/DebugUtils.h"
#include "game/utils/VectorUtils.h"

using Halvek::Utils::DebugUtils;

namespace Zentrel {

// The editor, the grid lines, the selection frame and the menus join these steps through the host
// when they exist in the scene; each step that needs one of them is skipped without it.
void Director::Init() {
    // Nothing made is lost: the board of the editor is kept before the game's level replaces it.
    if (sceneMode_ == GameMode::SandboxEdit && gameMode == GameMode::Game && host)
        host->KeepEditedLevel();
    sceneMode_ = gameMode;
    ResetGlobalSystems();
    // The heart row's prompts belong to this scene; the persistent prompt switcher takes them.
    if (host && heartContainer)
        host->HandHeartPrompts(heartContainer->subtractPrompt.Get(),
                               heartContainer->addPrompt.Get());
    // The editor works on the physics step only in the two sandbox modes.
    if (host && sandboxManager) host->EnableEditor(*sandboxManager, gameMode != GameMode::Game);
    switch (gameMode) {
        case GameMode::Game: InitGameMode(); break;
        case GameMode::SandboxEdit: InitSandboxEdit(); break;
        case GameMode::SandboxPlay: InitSandboxPlay(); break;
        default: DebugUtils::LogError("Unhandled game mode!"); break;
    }
    // The level select's arrows follow the level, and stay off in the editor.
    if (host) host->ShowLevelInMenu(LevelManager::levelIndex);
}

void Director::StopCascades() {
    // A board rebuilt in place ends what still animates the old one.
    Opening::KillSequence(true);
    Closing::KillSequence(true);
}

void Director::ResetGlobalSystems() {
    GridSystem::ResetStaticVariables();
    LevelManager::ResetCollectedDiamonds();
    // Still the previous start's frame: the registry is filled again later in this start.
    if (host) host->ResetSelectionFrame();
    if (undoManager) undoManager->ClearUndoList();
    if (redoManager) redoManager->Clear();
    playedLevel.reset();
    if (debugger) debugger->Init();
}

void Director::InitGameMode() {
    DebugUtils::LogMode(">Game Mode</color>");
    const LevelChoice::Chosen chosen = levelChoice.Choose();
    const int levelIndex = chosen.levelIndex;
    const GameLevel& level = chosen.level;
    StopCascades();
    levelBuilder->ResetScene();
    levelBuilder->LoadLevel(&level);
    if (!chosen.fromPack) DebugUtils::LogReady(">LevelBuilder.Init()</color>");
    LevelManager::Init(levelIndex);
    if (EndlessPlay::Active() && endless) {
        const bool daily = EndlessPlay::Daily();
        LevelNumber::Show(
            EndlessPlay::Fill(daily ? endless->selectDailyLabel : endless->selectEndlessLabel),
            EndlessPlay::Fill(daily ? endless->selectDailyNumber : endless->selectEndlessNumber));
    } else {
        char number[16];
        std::snprintf(number, sizeof number, "%02d", levelIndex);
        LevelNumber::ChangeLevelText(number);
    }
    InitCommonSystems();
    heartContainer->HideOperations();
    heartContainer->SetMoveContainer(level.moveCount);
    heartContainer->SetMoveSprites(level.moveCount);
    Opening::Init(opening);
    editingGameLevel.reset();
    if (host) {
        host->ClearEditorHistory();  // the next visit to the editor starts a new level
        host->SetReversedLine(level.reversed);
    }
    InitEntitiesAndCropGrid();
    movementManager->Init(level.moveCount, level.reversed);
    playedLevel = level;
    replayManager->Init();
    if (RecordKeeper::instance) RecordKeeper::instance->StartAttempt();
    InitVisuals();
    if (host) host->AnimateSelectionFrame({0, 0}, Engine::Ease::InBack, 0);
}

void Director::InitSandboxEdit() {
    DebugUtils::LogMode(">Sandbox Edit Mode</color>");
    if (host) host->MarkEditorChanged();  // a board built anew, from whatever level
    for (Character* c : Engine::Runtime::scene().FindObjectsOfType<Character>())
        Engine::TransformTweens::Kill(c->transform());
    for (Transporter* t : Engine::Runtime::scene().FindObjectsOfType<Transporter>())
        t->ResetTransporter();
    for (Triangle* t : Engine::Runtime::scene().FindObjectsOfType<Triangle>()) t->ResetEnemy();
    StopCascades();
    levelBuilder->ResetScene();
    // Out of a generated level the editor takes that level, to study or change it: kept among
    // the player's levels once changed (its seed makes it again as it is). Out of a shipped one
    // it starts an empty board.
    if (const GameLevel* generated = EndlessPlay::Current(); generated && !editingGameLevel) {
        editingGameLevel = *generated;
        if (host) host->SetEditorReversed(generated->reversed);
        OwnLevels::StartFrom(*generated);
    }
    if (editingGameLevel) levelBuilder->LoadLevel(&*editingGameLevel);
    InitCommonSystems();
    for (auto& e : Finder::allEntities)
        if (e) e->Init(e->Position2D());
    if (host && sandboxManager) host->PrepareEditor(*sandboxManager);
    if (!editingGameLevel) {
        editingGameLevel = GameLevel{};
        OwnLevels::StartNew();
    }
    heartContainer->ShowOperations(editingGameLevel->moveCount);
    if (host) host->SetReversedLine(editingGameLevel->reversed);
    InitVisuals();
    if (host) host->AnimateSelectionFrame({1, 1}, Engine::Ease::OutBack, 0.1f);
}

void Director::InitSandboxPlay() {
    DebugUtils::LogMode(">Sandbox Play Mode</color>");
    if (host && sandboxManager) host->ApplyEditorRules(*sandboxManager);
    if (!editingGameLevel) editingGameLevel = GameLevel{};
    SetGameLevelData();
    OwnLevels::Keep(*editingGameLevel);
    InitCommonSystems();
    InitEntitiesAndCropGrid();
    movementManager->Init(editingGameLevel->moveCount, editingGameLevel->reversed);
    playedLevel = editingGameLevel;
    heartContainer->HideOperations();
    heartContainer->SetMoveContainer(editingGameLevel->moveCount);
    heartContainer->SetMoveSprites(editingGameLevel->moveCount);
    replayManager->Init();
    if (host) host->SetReversedLine(editingGameLevel->reversed);
    InitVisuals();
    if (host) host->AnimateSelectionFrame({0, 0}, Engine::Ease::InBack, 0);
}

void Director::InitCommonSystems() {
    BackgroundChanger::SetBackgroundColor();
    Finder::Init();
    if (host) host->FindSelectionFrame();
    GridSystem::CreateGridSystem();
}

// Each entity is initialised at the position it already has, and the grids are cropped only when
// the whole list is done. Null entries are skipped.
void Director::InitEntitiesAndCropGrid() {
    for (auto& e : Finder::allEntities)
        if (e) e->Init(e->Position2D());
    DebugUtils::LogReady(">Entity.Init()</color>");
    GridSystem::CropGrids();
}

void Director::InitVisuals() {
    const auto& [additive, gridAlpha, showHint, heartY] =
        SandboxStateMapping::mapping().at(gameMode);
    CameraSizeManager::SetAdditiveSize(additive);
    if (host) host->ShowEditorVisuals(static_cast<float>(gridAlpha), showHint);
    heartContainer->MoveContainerY(heartY);
}

void Director::SetGameLevelData() {
    auto characters = Engine::Runtime::scene().FindObjectsOfType<Character>();
    for (size_t i = 0; i < characters.size(); ++i) {
        Engine::Vec2 p = Halvek::Utils::VectorUtils::RoundToNearestHalf(characters[i]->Position2D());
        if (i < editingGameLevel->characterPositions.size())
            editingGameLevel->characterPositions[i] = p;
        else
            editingGameLevel->characterPositions.push_back(p);
    }
    if (auto text = levelBuilder->CalculateEntityData()) editingGameLevel->entityData = *text;
    editingGameLevel->moveCount = heartContainer->GetActiveMoveCount();
    // Without the editor nothing can turn the level round.
    if (host) editingGameLevel->reversed = host->EditorReversed();
}

// Goes by sceneMode_ because gameMode may already name the next mode. During a play-test the
// pieces may have moved, so it returns the level recorded at the start; in the editor it records
// the board afresh; in the game there is none.
std::optional<GameLevel> Director::EditedLevelNow() {
    if (sceneMode_ == GameMode::SandboxPlay) return editingGameLevel;
    if (sceneMode_ != GameMode::SandboxEdit) return std::nullopt;
    if (!editingGameLevel) editingGameLevel = GameLevel{};
    // The pieces stand where the writer expects them: the editor never moves them.
    if (!levelBuilder->CalculateEntityData()) return std::nullopt;
    // Reached only when the piece text can be worked out, so new character positions are not
    // paired with an old text.
    SetGameLevelData();
    // Play-testing needs both characters, but a board being drawn may have fewer: a character
    // erased since the last play-test must not come back from its old place.
    editingGameLevel->characterPositions.resize(
        Engine::Runtime::scene().FindObjectsOfType<Character>().size());
    return editingGameLevel;
}

// BeforeRestart is called while the undo list is still whole; the list is cleared before the
// replay begins, so steps of the abandoned attempt cannot be undone in the new one.
void Director::ReplayLevel() {
    if (redoManager) redoManager->BeforeRestart();
    if (RecordKeeper::instance) RecordKeeper::instance->StartAttempt();
    undoManager->ClearUndoList();
    replayManager->MakeReplay();
}

void Director::Move(Character& character, Engine::Vec2 direction) {
    movementManager->Move(character, direction);
}

void Director::AddMove(int add) {
    movementManager->AddMove(add);
}

void Director::SaveUndo(int moveCount, Engine::Vec2 left, Engine::Vec2 right) {
    undoManager->SaveUndo(moveCount, left, right);
}

void Director::MakeUndo() {
    if (redoManager && redoManager->BeforeUndo()) {
        // The restart is taken back: the attempt before it goes on.
        if (RecordKeeper::instance) RecordKeeper::instance->ResumeAttempt();
        return;
    }
    undoManager->MakeUndo();
}

void Director::CloseLevel() {
    LevelAnimation::CloseLevel(closing);
}

}  // namespace Zentrel
