#include "game/flow/GameScene.h"

#include <memory>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/render/Blur.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/RectTransform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/board/AnimatableGridPiece.h"
#include "game/board/LevelGameBuilder.h"
#include "game/flow/Director.h"
#include "game/flow/GameContent.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/BackgroundChanger.h"
#include "game/presentation/CameraSizeManager.h"
#include "game/presentation/GameButtonMenu.h"
#include "game/presentation/GameButtonReplay.h"
#include "game/presentation/GameButtonUndo.h"
#include "game/presentation/HeartContainer.h"
#include "game/presentation/LevelNumber.h"
#include "game/rules/MovementManager.h"
#include "game/rules/ReplayManager.h"
#include "game/rules/UndoManager.h"
#include "game/services/Debugger.h"

using Engine::GameObject;
using Engine::SpriteRenderer;

namespace Zentrel {

namespace {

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

// A round button in a corner of the screen: its picture, and the button on the same object.
template <class B>
B& AddCornerButton(Engine::Scene& scene, GameObject& canvas, const char* name, const char* sprite,
                   Engine::Vec2 anchor, Engine::Vec2 position, const GameContent& content) {
    const SceneTuning& t = content.scene;
    GameObject& g = scene.CreateGameObject(name, &canvas.transform());
    auto& rect = g.AddComponent<Engine::RectTransform>();
    rect.anchorMin = rect.anchorMax = anchor;
    rect.anchoredPosition = position;
    rect.sizeDelta = {t.buttonSize, t.buttonSize};
    auto& image = g.AddComponent<Engine::Image>();
    image.sprite = sprite;
    auto& button = g.AddComponent<B>();
    button.rectTransform = &rect;
    button.visualObjects.emplace_back(&rect);
    button.normalColor = t.buttonNormalColor;
    button.hoverColor = t.buttonHoverColor;
    button.disabledColor = t.buttonDisabledColor;
    button.interactUpSFX = content.sounds.Find("ButtonClick");
    return button;
}

}  // namespace

void GameScene::Build(Engine::Scene& scene, const GameContent& content,
                      const std::optional<GameLevel>& customLevel) {
    GameObject& cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject.transform().SetPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<Engine::Camera>();
    const SceneTuning& tuning = content.scene;
    camera.orthographicSize = tuning.cameraSize;
    camera.backgroundColor = tuning.cameraColor;
    cameraObject.AddComponent<Engine::Blur>();  // the open menu blurs the board
    auto& background = cameraObject.AddComponent<BackgroundChanger>();
    background.backgroundColor = tuning.backgroundColor;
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
    hearts.transform().SetPosition({0, tuning.heartRowY, 0});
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
    number.transform().SetPosition({tuning.levelNumberPosition.x, tuning.levelNumberPosition.y, 0});
    auto& text = number.AddComponent<Engine::TextMesh>();
    text.fontSize = tuning.levelNumberFontSize;
    number.AddComponent<LevelNumber>();

    GameObject& audio = scene.CreateGameObject("AudioManager");
    auto& audioManager = audio.AddComponent<AudioManager>();
    audioManager.audioMixer = &Mixer();
    audioManager.clips = content.sounds.clips();
    for (int i = 0; i < tuning.effectChannels; ++i) {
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

    // The game screen's controls on a canvas over the board: menu top left, undo and restart top
    // right; the restart button's ring fills while it is held.
    // Under the run's UI layer when there is one, which the splash fades in.
    GameObject* mainCanvas = scene.Find("MainCanvas");
    GameObject& canvas =
        scene.CreateGameObject("Canvas", mainCanvas ? &mainCanvas->transform() : nullptr);
    canvas.AddComponent<Engine::Canvas>();
    AddCornerButton<GameButtonMenu>(scene, canvas, "MenuButton", "button_menu", {0, 1},
                                    tuning.menuButtonPosition, content);
    AddCornerButton<GameButtonUndo>(scene, canvas, "UndoButton", "button_undo", {1, 1},
                                    tuning.undoButtonPosition, content)
        .backRotation = {0, 0, tuning.undoBackRotation};
    auto& restart = AddCornerButton<GameButtonReplay>(scene, canvas, "RestartButton",
                                                      "button_restart", {1, 1},
                                                      tuning.restartButtonPosition, content);
    restart.interactHoldSFX = content.sounds.Find("RestartHold");
    restart.fillTime = tuning.restartFillTime;
    restart.cleanMaterial = std::make_shared<Engine::Material>("RestartFill");
    restart.cleanMaterial->SetFloat("_FillAmount", 0.0f);
    GameObject& ring = scene.CreateGameObject("Fill", &restart.gameObject().transform());
    auto& ringRect = ring.AddComponent<Engine::RectTransform>();
    ringRect.sizeDelta = {tuning.buttonFillSize, tuning.buttonFillSize};
    auto& ringImage = ring.AddComponent<Engine::Image>();
    ringImage.sprite = "button_fill";
    ringImage.material = restart.cleanMaterial;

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

    auto& debugger = systems.AddComponent<Debugger>();
    auto& director = systems.AddComponent<Director>();
    director.debugger = &debugger;
    director.levelBuilder = &builder;
    director.movementManager = &movement;
    director.heartContainer = &heartContainer;
    director.replayManager = &replay;
    director.undoManager = &undo;
    director.opening = content.sounds.Find("LevelOpen");
    director.closing = content.sounds.Find("LevelClose");
}

}  // namespace Zentrel
