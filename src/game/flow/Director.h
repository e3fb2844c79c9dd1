#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "game/board/GameLevel.h"
#include "game/flow/LevelChoice.h"
#include "game/state/PlayState.h"

namespace Zentrel {

class Character;
class Debugger;
class DirectorHost;
class HeartContainer;
class LevelGameBuilder;
class MovementManager;
class RedoManager;
class ReplayManager;
class SandboxManager;
class UndoManager;
struct AudioSourceSettings;
struct EndlessTuning;

// The scene driver: every change of level or mode goes through Init, which resets the class-level
// systems and rebuilds the scene's pieces in place, in a fixed order per mode.
class Director : public Engine::Component {
public:
    static inline Engine::Ref<Director> instance;
    // The play state's mode, under the name the game knows it by.
    static inline GameMode& gameMode = PlayState::mode;

    Engine::Ref<Debugger> debugger;
    Engine::Ref<LevelGameBuilder> levelBuilder;
    // Which level the game mode plays; the builder builds it.
    LevelChoice levelChoice;
    Engine::Ref<MovementManager> movementManager;
    Engine::Ref<HeartContainer> heartContainer;
    Engine::Ref<ReplayManager> replayManager;
    Engine::Ref<UndoManager> undoManager;
    Engine::Ref<SandboxManager> sandboxManager;
    Engine::Ref<RedoManager> redoManager;
    // The editor and the menus, as far as a start moves them (the game scene fills it in); none
    // for a board alone.
    DirectorHost* host = nullptr;
    // What the level select shows for a generated level.
    const EndlessTuning* endless = nullptr;
    const AudioSourceSettings* opening = nullptr;
    const AudioSourceSettings* closing = nullptr;
    std::optional<GameLevel> editingGameLevel;
    // The level being played (game mode and the editor's play mode), as its file holds it.
    std::optional<GameLevel> playedLevel;

    void OnEnable() override { instance = this; }
    void OnDestroy() override {
        if (instance.Get() == this) instance = nullptr;
    }
    void Start() override { Init(); }

    void Init();
    void ReplayLevel();
    void Move(Character& character, Engine::Vec2 direction);
    void AddMove(int add);
    void SaveUndo(int moveCount, Engine::Vec2 leftCharacterPosition,
                  Engine::Vec2 rightCharacterPosition);
    void MakeUndo();
    void CloseLevel();
    // The edited level as the editor's board holds it now, or as it is being play-tested; none
    // outside the editor, or when the board cannot be written as a level.
    std::optional<GameLevel> EditedLevelNow();

private:
    void ResetGlobalSystems();
    void StopCascades();
    void InitGameMode();
    void InitSandboxEdit();
    void InitSandboxPlay();
    void InitCommonSystems();
    void InitEntitiesAndCropGrid();
    void InitVisuals();
    void SetGameLevelData();

    // The mode the scene was last built for: Init is called after gameMode has changed.
    GameMode sceneMode_ = GameMode::Game;
};

}  // namespace Zentrel
