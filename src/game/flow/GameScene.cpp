#include "game/flow/GameScene.h"

#include <memory>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/board/AnimatableGridPiece.h"
#include "game/board/LevelGameBuilder.h"
#include "game/flow/Director.h"
#include "game/flow/GameContent.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/BackgroundChanger.h"
#include "game/presentation/CameraSizeManager.h"
#include "game/presentation/HeartContainer.h"
#include "game/presentation/LevelNumber.h"
#include "game/rules/MovementManager.h"
#include "game/rules/ReplayManager.h"
#include "game/rules/UndoManager.h"

using Engine::GameObject;
using Engine::SpriteRenderer;

namespace Zentrel {

namespace {

constexpr int kEffectChannels = 24;  // a busy turn plays under ten sounds at once

Engine::AudioMixer& Mixer() {
    static Engine::AudioMixer mixer = [] {
        Engine::AudioMixer m;
        m.ExposeGroupParameter("SFX", "SFXValue");
        m.ExposeGroupParameter("Music", "MusicValue");
        return m;
    }();
    return mixer;
}

SpriteRenderer& AddSprite(GameObject& g, const char* sprite, int order) {
    auto& r = g.AddComponent<SpriteRenderer>();
    r.sprite = sprite;
    r.sortingOrder = order;
    return r;
}

}  // namespace

void GameScene::Build(Engine::Scene& scene, const GameContent& content,
                      const std::optional<GameLevel>& customLevel) {
    GameObject& cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject.transform().SetPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<Engine::Camera>();
    camera.orthographicSize = 5.0f;
    camera.backgroundColor = {0.07f, 0.08f, 0.12f, 1};
    auto& background = cameraObject.AddComponent<BackgroundChanger>();
    background.backgroundColor = {0.10f, 0.12f, 0.19f, 1};
    background.Awake();  // it woke before its colour was set
    GameObject& noise = scene.CreateGameObject("Noise");
    auto& noiseSprite = AddSprite(noise, "noise", -100);
    noiseSprite.sliced = true;
    cameraObject.AddComponent<CameraSizeManager>().noiseSprite = &noiseSprite;

    // The tiles of the two 6 x 6 halves that every level keeps after cropping.
    for (int x = 0; x < 16; ++x)
        for (int y = 1; y < 7; ++y) {
            if (x == 0 || x == 7 || x == 8 || x == 15) continue;
            GameObject& tile = scene.CreateGameObject("Tile");
            tile.transform().SetPosition({x - 7.5f, y - 3.5f, 0});
            AddSprite(tile, "tile", 0);
            tile.AddComponent<AnimatableGridPiece>();
        }

    GameObject& hearts = scene.CreateGameObject("Hearts");
    hearts.transform().SetPosition({0, 4.0f, 0});
    auto& heartContainer = hearts.AddComponent<HeartContainer>();
    GameObject& row = scene.CreateGameObject("Container", &hearts.transform());
    heartContainer.container = &row;
    for (int i = 0; i < 5; ++i) {
        GameObject& heart = scene.CreateGameObject("Heart", &row.transform());
        heart.tag = "Heart";
        heart.transform().SetLocalPosition({i - 2.0f, 0, 0});
        heartContainer.heartSpriteRenderers.emplace_back(&AddSprite(heart, "heart_full", 40));
    }

    GameObject& number = scene.CreateGameObject("LevelNumber");
    number.transform().SetPosition({0, -4.1f, 0});
    auto& text = number.AddComponent<Engine::TextMesh>();
    text.fontSize = 60;
    number.AddComponent<LevelNumber>();

    GameObject& audio = scene.CreateGameObject("AudioManager");
    auto& audioManager = audio.AddComponent<AudioManager>();
    audioManager.audioMixer = &Mixer();
    audioManager.clips = content.sounds.clips();
    for (int i = 0; i < kEffectChannels; ++i) {
        auto& channel = audio.AddComponent<Engine::AudioSource>();
        channel.mixer = &Mixer();
        audioManager.audioSources.emplace_back(&channel);
    }
    auto& music = audio.AddComponent<Engine::AudioSource>();
    music.mixer = &Mixer();
    music.outputAudioMixerGroup = "Music";
    music.loop = true;
    music.volume = 0.0f;
    if (const AudioSourceSettings* m = content.sounds.Find("Music"); m && !m->audioClips.empty())
        for (auto& clip : content.sounds.clips())
            if (clip->name == m->audioClips.front()) music.clip = clip;
    audioManager.gameMusic = &music;
    if (music.clip) music.Play();

    GameObject& systems = scene.CreateGameObject("Systems");
    auto& builder = systems.AddComponent<LevelGameBuilder>();
    builder.levels = content.levels;
    builder.levelErrors = content.levelErrors;
    builder.levelEditorFactory = &content.catalogue;
    if (customLevel) {
        builder.customLevel = true;
        builder.customGameLevel = customLevel;
    }
    auto& movement = systems.AddComponent<MovementManager>();
    movement.heartContainer = &heartContainer;
    movement.movementSettings = content.characterSettings;
    auto& undo = systems.AddComponent<UndoManager>();
    undo.movementManager = &movement;
    auto& replay = systems.AddComponent<ReplayManager>();
    replay.movementManager = &movement;

    auto& director = systems.AddComponent<Director>();
    director.levelBuilder = &builder;
    director.movementManager = &movement;
    director.heartContainer = &heartContainer;
    director.replayManager = &replay;
    director.undoManager = &undo;
    director.opening = content.sounds.Find("LevelOpen");
    director.closing = content.sounds.Find("LevelClose");
}

}  // namespace Zentrel
