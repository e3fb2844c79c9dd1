/*
 * Builds the game scene in code: camera and background, tiles, heart row, audio, on-screen
 * buttons, the rule systems, the editor and last the Director that ties them together. Pieces are
 * made before whatever points at them, so the order of the steps in Build matters. Sizes, colours
 * and sounds come from GameContent and SandboxSettings, while the board's layout is fixed here.
 * Build only creates and connects; the first level is set up when the Director's Start calls Init.
 * StartInEditor changes the mode and level which that Init will find.
 */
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
#include "game/menus/UIManager.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/BackgroundChanger.h"
#include "game/presentation/CameraSizeManager.h"
#include "game/presentation/GameButtonMenu.h"
#include "game/presentation/GameButtonMoveOperation.h"
#include "game/presentation/GameButtonReplay.h"
#include "game/presentation/GameButtonUndo.h"
#include "game/presentation/HeartContainer.h"
#include "game/presentation/LevelNumber.h"
#include "game/rules/MovementManager.h"
#include "game/rules/ReplayManager.h"
#include "game/rules/UndoManager.h"
#include "game/sandbox/LayerSandbox.h"
#include "game/sandbox/SandboxButtonClean.h"
#include "game/sandbox/SandboxButtonEntity.h"
#include "game/sandbox/SandboxButtonPlayPause.h"
#include "game/sandbox/SandboxManager.h"
#include "game/sandbox/SandboxSettings.h"
#include "game/sandbox/SelectionFrame.h"
#include "game/services/Debugger.h"

using Engine::GameObject;
using Engine::SpriteRenderer;

namespace Zentrel {

namespace {

// One mixer serves every scene built in the process, so values set on it outlive a single scene.
// The two volume parameters are exposed while it is being made, before any audio source can be
// given it.
Engine::AudioMixer& Mixer() {
    static Engine::AudioMixer mixer = [] {
        Engine::AudioMixer m;
        m.ExposeGroupParameter("SFX", "SFXValue");
        m.ExposeGroupParameter("Music", "MusicValue");
        return m;
    }();
    return mixer;
}

// The sorting orders used in this scene stack as follows: noise -100, tiles 0, hearts 40, the
// minus and plus buttons 41, the selection frame 50 and its mode icon 51. A new sprite needs an
// order that fits between them.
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
    // With both anchors on one point the button keeps its own size whatever the canvas measures,
    // and its position is an offset from that point.
    rect.anchorMin = rect.anchorMax = anchor;
    rect.anchoredPosition = position;
    rect.sizeDelta = {t.buttonSize, t.buttonSize};
    auto& image = g.AddComponent<Engine::Image>();
    image.sprite = sprite;
    auto& button = g.AddComponent<B>();
    // The button is told of its own rectangle twice: once as its rectTransform and once among its
    // visual objects.
    button.rectTransform = &rect;
    button.visualObjects.emplace_back(&rect);
    button.normalColor = t.buttonNormalColor;
    button.hoverColor = t.buttonHoverColor;
    button.disabledColor = t.buttonDisabledColor;
    button.interactUpSFX = content.sounds.Find("ButtonClick");
    return button;
}

// The editor's minus and plus buttons at the two ends of the heart row; hidden until the editor
// shows its budget control.
void AddHeartButtons(Engine::Scene& scene, HeartContainer& hearts, const GameContent& content,
                     const SandboxSettings& editor) {
    // The sign does double duty: -1 is the minus button on the left of the row and also the amount
    // it stands for, 1 the plus button on the right.
    for (int operation : {-1, 1}) {
        GameObject& g =
            scene.CreateGameObject(operation < 0 ? "Subtract" : "Add", &hearts.transform());
        g.transform().SetLocalPosition({operation * editor.heartButtonX, 0, 0});
        auto& sprite = AddSprite(g, operation < 0 ? "heart_minus" : "heart_plus", 41);
        sprite.color = editor.heartNormalColor;
        // The normal colour is kept in the button, while the sprite itself starts fully
        // transparent. Together with the inactive object below, this keeps the button out of sight
        // until the heart row shows it.
        sprite.color.a = 0;
        auto& button = g.AddComponent<GameButtonMoveOperation>();
        button.operation = operation;
        button.heartContainer = &hearts;
        button.visuals.emplace_back(&sprite);
        button.normalColor = editor.heartNormalColor;
        button.hoverColor = editor.heartHoverColor;
        button.disabledColor = editor.heartDisabledColor;
        button.interactUpSFX = content.sounds.Find("ButtonClick");
        (operation < 0 ? hearts.subtractButton : hearts.addButton) = &button;
        // The object and its sprite go into parallel lists of the heart container, so both must be
        // added in the same pass to keep their indexes matched.
        hearts.operationObjects.emplace_back(&g);
        hearts.operationSpriteRenderers.emplace_back(&sprite);
        g.SetActive(false);
    }
}

// The editor: its cell cursor, its logic, and its layer with the clean and play/pause buttons and
// the piece entries (data only until the panel is drawn).
SandboxManager& AddEditor(Engine::Scene& scene, GameObject& canvas, GameObject& systems,
                          const GameContent& content, const SandboxSettings& editor) {
    GameObject& frameObject = scene.CreateGameObject("SelectionFrame");
    // This is the middle of the tile at column 3, row 3 in Build's grid: 3 - 7.5 = -4.5 and 3 -
    // 3.5 = -0.5. The zero scale below keeps the frame unseen at first.
    frameObject.transform().SetPosition({-4.5f, -0.5f, 0});
    frameObject.transform().SetLocalScale({0, 0, 0});
    auto& frameSprite = AddSprite(frameObject, "selection_frame", 50);
    frameSprite.sliced = true;
    frameSprite.size = {editor.frame.largeSize, editor.frame.largeSize};
    frameSprite.color = editor.frame.defaultColor;
    // The mode icon is a child of the frame, so it follows the frame's position and scale. It
    // starts transparent.
    GameObject& icon = scene.CreateGameObject("Mode", &frameObject.transform());
    auto& iconSprite = AddSprite(icon, editor.frame.defaultSprite.c_str(), 51);
    iconSprite.color = editor.frame.defaultColor;
    iconSprite.color.a = 0;
    auto& frame = frameObject.AddComponent<SelectionFrame>();
    frame.spriteRenderer = &frameSprite;
    frame.modeSpriteRenderer = &iconSprite;
    frame.defaultColor = editor.frame.defaultColor;
    frame.addColor = editor.frame.addColor;
    frame.removeColor = editor.frame.removeColor;
    frame.rotateColor = editor.frame.rotateColor;
    frame.defaultSprite = editor.frame.defaultSprite;
    frame.addSprite = editor.frame.addSprite;
    frame.removeSprite = editor.frame.removeSprite;
    frame.rotateSprite = editor.frame.rotateSprite;
    frame.idleAnimationTime = editor.frame.idleAnimationTime;
    frame.smallSize = editor.frame.smallSize;
    frame.largeSize = editor.frame.largeSize;
    frame.movementAnimationTime = editor.frame.movementAnimationTime;

    // The editor's logic sits on the Systems object beside the rule managers. It is switched off
    // here, because a scene may start in plain play, where the editor has no work to do.
    auto& manager = systems.AddComponent<SandboxManager>();
    manager.drawSFX = content.sounds.Find(editor.drawSound);
    manager.rotateSFX = content.sounds.Find(editor.rotateSound);
    manager.eraseSFX = content.sounds.Find(editor.eraseSound);
    manager.cleanSFX = content.sounds.Find(editor.cleanSound);
    manager.SetEnabled(false);

    // The run's UI manager when there is one; a scene of its own makes its own.
    UIManager* ui = UIManager::instance.Get();
    if (!ui) ui = &systems.AddComponent<UIManager>();
    GameObject& layerObject = scene.CreateGameObject("EditorLayer", &canvas.transform());
    auto& layer = layerObject.AddComponent<LayerSandbox>();
    // An existing UI manager may have served an earlier scene, so it is pointed at the layer of
    // this one.
    ui->sandboxLayer = &layer;
    for (const SandboxSettings::Entry& e : editor.entries) {
        GameObject& g = scene.CreateGameObject("Entry " + e.typeName, &layerObject.transform());
        auto& entry = g.AddComponent<SandboxButtonEntity>();
        entry.typeName = e.typeName;
        entry.willPlaceOut = e.willPlaceOut;
        entry.modeChanger = e.modeChanger;
        entry.modeOnSprite = e.modeOnSprite;
        entry.modeOffSprite = e.modeOffSprite;
        // A mode changer places no piece, so it gets no template; the other entries look theirs up
        // in the catalogue by id.
        entry.pieceTemplate =
            e.modeChanger ? nullptr : content.catalogue.GetEntityTemplate(e.templateId);
        entry.interactUpSFX = content.sounds.Find("ButtonClick");
        layer.allEntityButtons.emplace_back(&entry);
    }
    // The editor's Select steps up and down the entries.
    for (size_t i = 0; i < layer.allEntityButtons.size(); ++i) {
        // The links run both ways between neighbours, and the ends have none outwards. With three
        // entries, the middle one goes up to entry 0 and down to entry 2, while entry 0 has no way
        // up. This needs the whole list, hence the second loop.
        ComponentButton& b = *layer.allEntityButtons[i];
        if (i > 0) b.navigationButtons[{0, 1}] = layer.allEntityButtons[i - 1].Get();
        if (i + 1 < layer.allEntityButtons.size())
            b.navigationButtons[{0, -1}] = layer.allEntityButtons[i + 1].Get();
    }
    layer.Awake();  // it woke before its entries were made

    const SceneTuning& t = content.scene;
    auto& clean = AddCornerButton<SandboxButtonClean>(
        scene, layerObject, "CleanButton", "button_clean", {1, 0.5f},
        {editor.sideButtonX, editor.cleanButtonY}, content);
    clean.interactHoldSFX = content.sounds.Find(editor.cleanHoldSound);
    clean.fillTime = editor.cleanFillTime;
    // The button and the ring image below share this one material, so a fill amount set through
    // the button shows on the ring. A material of its own keeps it apart from the restart button's
    // ring.
    clean.cleanMaterial = std::make_shared<Engine::Material>("CleanFill");
    clean.cleanMaterial->SetFloat("_FillAmount", 0.0f);
    GameObject& ring = scene.CreateGameObject("Fill", &clean.gameObject().transform());
    auto& ringRect = ring.AddComponent<Engine::RectTransform>();
    ringRect.sizeDelta = {t.buttonFillSize, t.buttonFillSize};
    auto& ringImage = ring.AddComponent<Engine::Image>();
    ringImage.sprite = "button_fill";
    ringImage.material = clean.cleanMaterial;
    auto& playPause = AddCornerButton<SandboxButtonPlayPause>(
        scene, layerObject, "PlayPauseButton", "button_play", {1, 0.5f},
        {editor.sideButtonX, editor.playPauseButtonY}, content);
    playPause.image = playPause.gameObject().GetComponent<Engine::Image>();
    playPause.playSprite = "button_play";
    playPause.pauseSprite = "button_pause";
    playPause.playHoverColor = editor.playHoverColor;
    playPause.pauseHoverColor = editor.pauseHoverColor;
    // Called after the image, sprites and hover colours are set, so that the reset has them to
    // work with.
    playPause.ResetButton();
    // The clean button has a named slot and play/pause takes the last one. Slots in between may be
    // empty, which is why the loop below tests each before using it.
    layer.sideButtons[LayerSandbox::kCleanButton] = &clean;
    layer.sideButtons.back() = &playPause;
    // Closed until the editor opens its menu.
    for (auto& b : layer.sideButtons)
        if (b) layer.ChangeButtonSize(*b, {0, 0}, 0, Engine::Ease::Linear, 0);
    return manager;
}

}  // namespace

// Creates the whole scene in one pass. With a customLevel the builder is given that level as well
// as the shipped ones. The content must outlive the scene, since the builder is given the address
// of its catalogue.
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
            // Leaves out the outer columns and the two in the middle. Columns 1 to 6 land at x =
            // -6.5 to -1.5 and columns 9 to 14 at 1.5 to 6.5; rows 1 to 6 land at y = -2.5 to 2.5.
            // That makes 72 tiles.
            if (x == 0 || x == 7 || x == 8 || x == 15) continue;
            GameObject& tile = scene.CreateGameObject("Tile");
            tile.transform().SetPosition({x - 7.5f, y - 3.5f, 0});
            AddSprite(tile, "tile", 0);
            tile.AddComponent<AnimatableGridPiece>();
        }

    GameObject& hearts = scene.CreateGameObject("Hearts");
    hearts.transform().SetPosition({0, tuning.heartRowY, 0});
    auto& heartContainer = hearts.AddComponent<HeartContainer>();
    // The hearts hang under a row object of their own, while the minus and plus buttons hang
    // directly under Hearts. The row can therefore be changed without touching the buttons.
    GameObject& row = scene.CreateGameObject("Container", &hearts.transform());
    heartContainer.container = &row;
    for (int i = 0; i < 5; ++i) {
        GameObject& heart = scene.CreateGameObject("Heart", &row.transform());
        heart.tag = "Heart";
        // Five hearts one unit apart, centred on the row: x runs from -2 to 2.
        heart.transform().SetLocalPosition({i - 2.0f, 0, 0});
        heartContainer.heartSpriteRenderers.emplace_back(&AddSprite(heart, "heart_full", 40));
    }
    const SandboxSettings& editor = SandboxSettings::Shipped(content.assetDir);
    AddHeartButtons(scene, heartContainer, content, editor);

    GameObject& number = scene.CreateGameObject("LevelNumber");
    number.transform().SetPosition({tuning.levelNumberPosition.x, tuning.levelNumberPosition.y, 0});
    auto& text = number.AddComponent<Engine::TextMesh>();
    text.fontSize = tuning.levelNumberFontSize;
    number.AddComponent<LevelNumber>();

    GameObject& audio = scene.CreateGameObject("AudioManager");
    auto& audioManager = audio.AddComponent<AudioManager>();
    audioManager.audioMixer = &Mixer();
    audioManager.clips = content.sounds.clips();
    // Effects get a fixed set of sources, and the tuning value decides how many. The music has a
    // separate source below, so effects do not take its place.
    for (int i = 0; i < tuning.effectChannels; ++i) {
        auto& channel = audio.AddComponent<Engine::AudioSource>();
        channel.mixer = &Mixer();
        audioManager.audioSources.emplace_back(&channel);
    }
    auto& music = audio.AddComponent<Engine::AudioSource>();
    music.mixer = &Mixer();
    music.outputAudioMixerGroup = "Music";
    music.loop = true;
    // The music starts silent, so starting it at the end of this block makes no sudden sound.
    music.volume = 0.0f;
    // The clip is found by the first name in the "Music" settings. If the settings, their clips or
    // the named clip are missing, music.clip stays empty and nothing is played. Should two clips
    // share the name, the later one is used.
    if (const AudioSourceSettings* m = content.sounds.Find("Music"); m && !m->audioClips.empty())
        for (auto& clip : content.sounds.clips())
            if (clip->name == m->audioClips.front()) music.clip = clip;
    audioManager.gameMusic = &music;
    if (music.clip) music.Play();

    // The game screen's controls on a canvas over the board: menu top left, undo and restart top
    // right; the restart button's ring fills while it is held.
    // Under the run's UI layer when there is one, which the splash fades in.
    GameObject* mainCanvas = scene.Find("MainCanvas");
    // Without a MainCanvas the canvas is created with no parent, so a scene built by itself still
    // has its controls.
    GameObject& canvas =
        scene.CreateGameObject("Canvas", mainCanvas ? &mainCanvas->transform() : nullptr);
    canvas.AddComponent<Engine::Canvas>();
    AddCornerButton<GameButtonMenu>(scene, canvas, "MenuButton", "button_menu", {0, 1},
                                    tuning.menuButtonPosition, content);
    AddCornerButton<GameButtonUndo>(scene, canvas, "UndoButton", "button_undo", {1, 1},
                                    tuning.undoButtonPosition, content)
        .backRotation = {0, 0, tuning.undoBackRotation};
    // Restart and undo share the top right corner. At the default positions their x offsets are
    // -84 and -204, 120 units apart, which leaves 16 between buttons 104 wide. A larger buttonSize
    // needs the positions moved too.
    auto& restart = AddCornerButton<GameButtonReplay>(scene, canvas, "RestartButton",
                                                      "button_restart", {1, 1},
                                                      tuning.restartButtonPosition, content);
    restart.interactHoldSFX = content.sounds.Find("RestartHold");
    restart.fillTime = tuning.restartFillTime;
    restart.cleanMaterial = std::make_shared<Engine::Material>("RestartFill");
    // The ring starts empty. The image below uses this same material, so the two must not be given
    // separate copies.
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
    // The undo and replay managers both point at the movement manager, so it is made before them,
    // and the heart row it needs already exists by now.
    auto& movement = systems.AddComponent<MovementManager>();
    movement.heartContainer = &heartContainer;
    movement.movementSettings = content.characterSettings;
    auto& undo = systems.AddComponent<UndoManager>();
    undo.movementManager = &movement;
    auto& replay = systems.AddComponent<ReplayManager>();
    replay.movementManager = &movement;

    // The editor's buttons go on the same canvas as the game's, so this has to come after the
    // canvas and the Systems object are made.
    SandboxManager& sandbox = AddEditor(scene, canvas, systems, content, editor);

    auto& debugger = systems.AddComponent<Debugger>();
    // The Director comes last because it refers to the systems above. Its Start runs Init, so
    // these references must be filled in before the scene starts its components.
    auto& director = systems.AddComponent<Director>();
    director.debugger = &debugger;
    director.levelBuilder = &builder;
    director.movementManager = &movement;
    director.heartContainer = &heartContainer;
    director.replayManager = &replay;
    director.undoManager = &undo;
    director.sandboxManager = &sandbox;
    director.opening = content.sounds.Find("LevelOpen");
    director.closing = content.sounds.Find("LevelClose");
}

// Sets up an editor start without running it: Init has to be called afterwards for the new mode to
// take effect. The level reaches the Director only if one exists, so call this after Build. With
// no level, the direction is set to not reversed and any earlier edited level is cleared from the
// Director.
void GameScene::StartInEditor(const std::optional<GameLevel>& level) {
    Director::gameMode = GameMode::SandboxEdit;
    SandboxManager::SetReversed(level && level->reversed);
    if (Director::instance) Director::instance->editingGameLevel = level;
}

}  // namespace Zentrel
