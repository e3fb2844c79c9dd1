/*
 * Builds the game scene: its objects, their components and the references between them, filled
 * from the content and the shipped settings. Build installs the hosts, makes the cameras, tiles,
 * hearts and audio, calls BuildUI for the persistent interface, and ends with the rule components
 * and the director that ties them together. BuildUI does its work once per run, while the rest of
 * Build makes new objects on each call. Where a component needs its values on waking, its object
 * is created asleep, filled and then woken. StartInEditor sets the static state for a start in the
 * editor.
 */
#include "game/scene/GameScene.h"

#include <memory>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Blur.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/RectTransform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/UIText.h"
#include "game/board/AnimatableGridPiece.h"
#include "game/board/LevelGameBuilder.h"
#include "game/flow/Director.h"
#include "game/flow/GameContent.h"
#include "game/flow/PackSession.h"
#include "game/flow/SeedCaption.h"
#include "game/input/AreaEntity.h"
#include "game/input/InputDeviceInterface.h"
#include "game/menus/GameButtonAid.h"
#include "game/menus/GameButtonMenu.h"
#include "game/menus/GameButtonMoveOperation.h"
#include "game/menus/GameButtonReplay.h"
#include "game/menus/GameButtonUndo.h"
#include "game/menus/LayerMenu.h"
#include "game/menus/MenuButtonAchievements.h"
#include "game/menus/MenuButtonLevel.h"
#include "game/menus/MenuButtonPack.h"
#include "game/menus/MenuButtonSolution.h"
#include "game/menus/MenuRowButtons.h"
#include "game/menus/OutOfMovesPulse.h"
#include "game/menus/PacksPage.h"
#include "game/menus/SandboxSettings.h"
#include "game/menus/TopBarFit.h"
#include "game/menus/UIManager.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/BackgroundChanger.h"
#include "game/presentation/CameraSizeManager.h"
#include "game/presentation/HeartContainer.h"
#include "game/presentation/HintArrow.h"
#include "game/presentation/LevelNumber.h"
#include "game/presentation/OpeningNotice.h"
#include "game/presentation/RecordLine.h"
#include "game/router/EditorHistoryInput.h"
#include "game/router/InputManager.h"
#include "game/router/InputPromptLayout.h"
#include "game/router/PlayerAidsInput.h"
#include "game/rules/MovementManager.h"
#include "game/rules/RedoManager.h"
#include "game/rules/ReplayManager.h"
#include "game/rules/UndoManager.h"
#include "game/sandbox/ButtonLabel.h"
#include "game/sandbox/EditorHistory.h"
#include "game/sandbox/EditorMessage.h"
#include "game/sandbox/GridLines.h"
#include "game/sandbox/LayerSandbox.h"
#include "game/sandbox/LevelThumbnail.h"
#include "game/sandbox/LevelVerdict.h"
#include "game/sandbox/MenuButtonSandbox.h"
#include "game/sandbox/OwnLevelsPage.h"
#include "game/sandbox/PlayTestSolution.h"
#include "game/sandbox/PlayTestSolved.h"
#include "game/sandbox/SandboxButtonClean.h"
#include "game/sandbox/SandboxButtonCopyCode.h"
#include "game/sandbox/SandboxButtonEntity.h"
#include "game/sandbox/SandboxButtonHistory.h"
#include "game/sandbox/SandboxButtonMyLevels.h"
#include "game/sandbox/SandboxButtonOwnLevel.h"
#include "game/sandbox/SandboxButtonPage.h"
#include "game/sandbox/SandboxButtonPasteCode.h"
#include "game/sandbox/SandboxButtonPlayPause.h"
#include "game/sandbox/SandboxManager.h"
#include "game/sandbox/SelectionFrame.h"
#include "game/sandbox/ShareTuning.h"
#include "game/scene/GameBoardHost.h"
#include "game/scene/GameDirectorHost.h"
#include "game/scene/GameMenuHost.h"
#include "game/scene/GameServiceHost.h"
#include "game/services/Debugger.h"
#include "game/services/HintService.h"
#include "game/services/PackTuning.h"
#include "game/services/RecordKeeper.h"
#include "game/services/SolutionReplay.h"
#include "game/state/BoardMessage.h"
#include "game/state/PlayerOptions.h"
#include "game/utils/CameraUtils.h"

using Engine::GameObject;
using Engine::SpriteRenderer;

namespace Zentrel {

namespace {

// One mixer for the whole run, made on the first call. The effect channels and the music both
// point to it, so it must outlive any single scene, which a static does. The lambda exposes both
// group parameters before anyone can see the mixer.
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

// A UI rectangle under `parent`, anchored at its centre.
Engine::RectTransform& AddRect(Engine::Scene& scene, GameObject& parent, const char* name,
                               Engine::Vec2 position, Engine::Vec2 size) {
    // The rectangle's parent is set at creation, so the position below counts from the parent's
    // centre. Callers that want another origin change the anchors afterwards and leave the
    // position as it is.
    GameObject& g = scene.CreateGameObject(name, &parent.transform());
    auto& rect = g.AddComponent<Engine::RectTransform>();
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

// A line of text in a rectangle under `parent`.
Engine::UIText& AddText(Engine::Scene& scene, GameObject& parent, const char* name,
                        const std::string& value, Engine::Vec2 position, Engine::Vec2 size,
                        int fontSize, Engine::Rgba color, Engine::TextAnchor alignment) {
    // Text gets a rectangle of its own instead of sharing its parent's object, so it can be sized
    // and aligned apart from the picture behind it.
    auto& ui = AddRect(scene, parent, name, position, size)
                   .gameObject()
                   .AddComponent<Engine::UIText>();
    ui.text = value;
    ui.fontSize = static_cast<float>(fontSize);
    ui.color = color;
    ui.alignment = alignment;
    return ui;
}

// The hidden panel of a page over the menu, on the menu's sliced backing.
Engine::RectTransform& AddPagePanel(Engine::Scene& scene, GameObject& holder, const char* name,
                                    Engine::Vec2 size) {
    Engine::RectTransform& panel = AddRect(scene, holder, name, {0, 0}, size);
    // Only the panel is hidden. The page component sits on the holder, which stays active, so a
    // page can go on working and open its panel again.
    panel.gameObject().SetActive(false);
    auto& backing = panel.gameObject().AddComponent<Engine::Image>();
    backing.sprite = "menu_panel";
    backing.type = Engine::Image::Type::Sliced;
    backing.color = {1, 1, 1, 1};
    return panel;
}

// A 1920 x 1080 frame pinned to a corner of the screen: what stands in it keeps its distance from
// that corner on every screen shape.
GameObject& AddCornerFrame(Engine::Scene& scene, GameObject& canvas, const char* name,
                           Engine::Vec2 corner) {
    Engine::RectTransform& frame = AddRect(scene, canvas, name, {0, 0}, {1920, 1080});
    // Anchors and pivot on the same corner make the position {0, 0} put that corner of the frame
    // on the same corner of the canvas. With {1, 1}, a child at the frame's centre stands 960
    // units left of and 540 below the screen's top right corner, however wide the canvas is.
    frame.anchorMin = frame.anchorMax = frame.pivot = corner;
    return frame.gameObject();
}

// The three state colours of a button. Callers fill it by position, so the order normal, hover,
// disabled must not change.
struct ButtonLook {
    Engine::Rgba normal, hover, disabled;
};

// A button with its picture on its own object, left asleep: the caller wakes it (SetActive) once
// every authored value is in place, so that its first frame already shows its normal colour.
template <class B>
B& AddButton(Engine::Scene& scene, GameObject& parent, const char* name, const char* sprite,
             Engine::Vec2 position, Engine::Vec2 size, const ButtonLook& look,
             const GameContent& content) {
    Engine::RectTransform& rect = AddRect(scene, parent, name, position, size);
    GameObject& g = rect.gameObject();
    // The object must be asleep before the button component is added: on an awake object the
    // component would wake at once, with none of the fields below set.
    g.SetActive(false);
    auto& image = g.AddComponent<Engine::Image>();
    image.sprite = sprite;
    auto& button = g.AddComponent<B>();
    button.rectTransform = &rect;
    // By default the button's own picture takes the state colours. Callers with an icon on a
    // backing replace this list with the icon, and the backing then keeps its own colour.
    button.visualObjects.emplace_back(&rect);
    button.normalColor = look.normal;
    button.hoverColor = look.hover;
    button.disabledColor = look.disabled;
    button.interactUpSFX = content.sounds.Find("ButtonClick");
    return button;
}

// The editor's minus and plus buttons at the two ends of the heart row; hidden until the editor
// shows its budget control.
void AddHeartButtons(Engine::Scene& scene, HeartContainer& hearts, const GameContent& content,
                     const SandboxSettings& editor) {
    // The operation is both the change the button stands for and its side of the row: -1 puts the
    // minus button at -heartButtonX, 1 puts the plus button at +heartButtonX.
    for (int operation : {-1, 1}) {
        GameObject& g =
            scene.CreateGameObject(operation < 0 ? "Subtract" : "Add", &hearts.transform());
        g.transform().SetLocalPosition({operation * editor.heartButtonX, 0, 0});
        auto& sprite = AddSprite(g, operation < 0 ? "heart_minus" : "heart_plus", 41);
        sprite.color = editor.heartNormalColor;
        // The sprite starts fully transparent but keeps its normal colour in the other channels,
        // so that showing it only takes a change of alpha.
        sprite.color.a = 0;
        // The pointer reaches the button through its collider, which is off while the main menu
        // is open.
        auto& collider = g.AddComponent<Engine::BoxCollider2D>();
        collider.size = {0.64f, 0.64f};
        auto& button = g.AddComponent<GameButtonMoveOperation>();
        button.operationCollider = &collider;
        button.operation = operation;
        button.heartContainer = &hearts;
        button.visuals.emplace_back(&sprite);
        button.normalColor = editor.heartNormalColor;
        button.hoverColor = editor.heartHoverColor;
        button.disabledColor = editor.heartDisabledColor;
        button.interactUpSFX = content.sounds.Find("ButtonClick");
        (operation < 0 ? hearts.subtractButton : hearts.addButton) = &button;
        // The two lists are filled in step: the same index means the same button, 0 for minus and
        // 1 for plus. Keep both pushes together.
        hearts.operationObjects.emplace_back(&g);
        hearts.operationSpriteRenderers.emplace_back(&sprite);
        g.SetActive(false);
    }
}

// The editor's part of the game scene: its cell cursor and its logic. Its layer lives on the
// persistent UI.
SandboxManager& AddEditor(Engine::Scene& scene, GameObject& systems, const GameContent& content,
                          const SandboxSettings& editor) {
    GameObject& frameObject = scene.CreateGameObject("SelectionFrame");
    // The centre of a tile in the left half: the tiles stand at x - 7.5 and y - 3.5, so column 3
    // and row 3 give -4.5 and -0.5. The scale of 0 below keeps the frame out of sight at the
    // start.
    frameObject.transform().SetPosition({-4.5f, -0.5f, 0});
    frameObject.transform().SetLocalScale({0, 0, 0});
    auto& frameSprite = AddSprite(frameObject, "selection_frame", 50);
    frameSprite.sliced = true;
    frameSprite.size = {editor.frame.largeSize, editor.frame.largeSize};
    frameSprite.color = editor.frame.defaultColor;
    // The mode icon is a child of the frame, so it moves and scales with it. It is sorted one step
    // above the frame and starts transparent.
    GameObject& icon = scene.CreateGameObject("Mode", &frameObject.transform());
    auto& iconSprite = AddSprite(icon, editor.frame.defaultSprite.c_str(), 51);
    iconSprite.color = editor.frame.defaultColor;
    iconSprite.color.a = 0;
    auto& frame = frameObject.AddComponent<SelectionFrame>();
    // The frame object is already awake, so the component woke when it was added and gets its
    // renderers and settings only now. Its waking code cannot count on them.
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

    auto& manager = systems.AddComponent<SandboxManager>();
    manager.drawSFX = content.sounds.Find(editor.drawSound);
    manager.rotateSFX = content.sounds.Find(editor.rotateSound);
    manager.eraseSFX = content.sounds.Find(editor.eraseSound);
    manager.cleanSFX = content.sounds.Find(editor.cleanSound);
    // Only the component is switched off, not its object: Systems also carries the movement, undo
    // and replay components, which must keep running outside the editor.
    // GameDirectorHost::EnableEditor switches it on and off later.
    manager.SetEnabled(false);

    return manager;
}

// A button of the "My levels" page: a backing with its label.
SandboxButtonOwnLevel& AddPageButton(Engine::Scene& scene, GameObject& parent,
                                     const std::string& name, const std::string& label,
                                     Engine::Vec2 position, OwnLevelsPage& page,
                                     SandboxButtonOwnLevel::Action action, int row,
                                     const ShareTuning& share, const ButtonLook& look,
                                     const GameContent& content,
                                     Engine::Ref<Engine::UIText>* labelOut = nullptr) {
    // Backing and label share one size, so the text is laid out over the whole button. A button
    // that has to be wider needs both rectangles changed, as the one for making a pack shows.
    const Engine::Vec2 size = share.panel.buttonSize;
    auto& b = AddButton<SandboxButtonOwnLevel>(scene, parent, name.c_str(), "menu_panel", position,
                                               size, look, content);
    b.gameObject().GetComponent<Engine::Image>()->type = Engine::Image::Type::Sliced;
    auto& text = AddRect(scene, b.gameObject(), "Label", {0, 0}, size)
                     .gameObject()
                     .AddComponent<Engine::UIText>();
    text.text = label;
    text.fontSize = static_cast<float>(share.panel.buttonFontSize);
    text.color = share.panel.textColor;
    text.bold = true;
    // A caller passes this when the words on the button have to change later, as for the delete
    // and pick buttons. The other buttons keep the words they were built with.
    if (labelOut) *labelOut = &text;
    // The button does nothing by itself with these three: they tell which page it belongs to, what
    // is asked and on which row. They are set before the wake below.
    b.page = &page;
    b.action = action;
    b.row = row;
    b.gameObject().SetActive(true);
    return b;
}

// The "My levels" page over the board: a panel with a title, a page of rows (a name and its
// open, play and delete buttons) and, at the foot, newer, close and older. Closed at the start.
void AddOwnLevelsPage(Engine::Scene& scene, GameObject& canvas, const ShareTuning& share,
                      const ButtonLook& look, const GameContent& content) {
    const ShareTuning::Panel& t = share.panel;
    GameObject& holder = scene.CreateGameObject("OwnLevels", &canvas.transform());
    auto& page = holder.AddComponent<OwnLevelsPage>();
    // The page keeps pointers to the settings rather than copies, here and for the packs, so the
    // settings must live as long as the page does.
    page.tuning = &share;
    const PackTuning& packs = PackTuning::Shipped(content.assetDir);
    page.packTuning = &packs;
    Engine::RectTransform& panel = AddPagePanel(scene, holder, "OwnLevelsPanel", t.size);
    page.panel = &panel.gameObject();
    auto text = [&](GameObject& parent, const char* name, const std::string& value,
                    Engine::Vec2 position, Engine::Vec2 size, int fontSize, Engine::Rgba color,
                    Engine::TextAnchor alignment) -> Engine::UIText& {
        return AddText(scene, parent, name, value, position, size, fontSize, color, alignment);
    };
    // Positions count from the panel's centre, so the upper edge is at half the height and the
    // lower edge at minus that. The title, the rows and the foot are placed as insets from these
    // edges.
    const float top = t.size.y * 0.5f;
    text(panel.gameObject(), "Title", t.title, {0, top - t.titleInset}, {t.rowWidth, 60},
         t.titleFontSize, t.textColor, Engine::TextAnchor::MiddleCenter)
        .bold = true;
    // The notice for an empty list stands in the middle of the panel, in the same place as the
    // rows. The page gets a reference to it so that it can show or hide it.
    page.emptyText = &text(panel.gameObject(), "Empty", t.empty, {0, 0}, {t.rowWidth, 60},
                           t.nameFontSize, t.dimColor, Engine::TextAnchor::MiddleCenter);
    // One button's width and a gap of 12: the distance between the centres of neighbouring
    // buttons, in the rows and as the unit at the foot.
    const float buttonStep = t.buttonSize.x + 12;
    // The centre of the second of four button slots counted from the right edge's far end; Pick
    // takes the slot before it. With a row of 1000 and a step of 100, Pick stands at 150, Open at
    // 250, Play at 350 and Delete at 450.
    const float firstButtonX = t.rowWidth * 0.5f - buttonStep * 2.5f;
    // The row: its board's picture, its name, then its buttons (Pick first).
    const float nameLeft = t.thumbnailSize.x + t.thumbnailGap;
    // The name gets what the picture and the four slots leave. With a row of 1000, a step of 100
    // and nameLeft at 90 it is 510 wide and runs from -410 to 100, where the slot of Pick begins.
    const float nameWidth = t.rowWidth - buttonStep * 4 - nameLeft;
    const SandboxSettings& editor = SandboxSettings::Shipped(content.assetDir);
    for (int i = 0; i < t.rowCount; ++i) {
        const std::string n = std::to_string(i + 1);
        // Rows go downwards from the first one. With a panel 800 high, an inset of 150 and a row
        // height of 80, row 0 stands at 250 and row 1 at 170. The page does not check that
        // rowCount rows fit above the foot, so the settings must see to it.
        const float y = top - t.firstRowInset - t.rowHeight * static_cast<float>(i);
        Engine::RectTransform& rowRect =
            AddRect(scene, panel.gameObject(), ("OwnLevelRow" + n).c_str(), {0, y},
                    {t.rowWidth, t.rowHeight});
        OwnLevelsPage::Row row;
        row.object = &rowRect.gameObject();
        row.name = &text(rowRect.gameObject(), "Name", "",
                         {-t.rowWidth * 0.5f + nameLeft + nameWidth * 0.5f, 0},
                         {nameWidth, t.rowHeight}, t.nameFontSize, t.textColor,
                         Engine::TextAnchor::MiddleLeft);
        // A rectangle's position is its centre, so half the picture's width is added to the row's
        // left edge to make the two edges meet.
        Engine::RectTransform& picture =
            AddRect(scene, rowRect.gameObject(), "Thumbnail",
                    {-t.rowWidth * 0.5f + t.thumbnailSize.x * 0.5f, 0}, t.thumbnailSize);
        auto& thumbnail = picture.gameObject().AddComponent<LevelThumbnail>();
        thumbnail.rect = &picture;
        // The thumbnail gets the editor's settings besides its own look. It keeps a pointer, so
        // these too must outlive the page.
        thumbnail.editor = &editor;
        thumbnail.look = {t.thumbnailBacking, t.thumbnailTile, t.rightCharacterIcon,
                          t.rightCharacterColor};
        row.thumbnail = &thumbnail;
        using Action = SandboxButtonOwnLevel::Action;
        // The buttons get the row's place on the visible page, from 0 to rowCount - 1, not a
        // level's number. Which level that means depends on the page being shown, and the same
        // buttons serve each page of the list.
        row.open = &AddPageButton(scene, rowRect.gameObject(), "OwnLevelOpen" + n, t.open,
                                  {firstButtonX, 0}, page, Action::Open, i, share, look, content);
        row.play = &AddPageButton(scene, rowRect.gameObject(), "OwnLevelPlay" + n, t.play,
                                  {firstButtonX + buttonStep, 0}, page, Action::Play, i, share,
                                  look, content);
        row.remove = &AddPageButton(scene, rowRect.gameObject(), "OwnLevelDelete" + n, t.remove,
                                    {firstButtonX + 2 * buttonStep, 0}, page, Action::Delete, i,
                                    share, look, content, &row.removeLabel);
        row.pick = &AddPageButton(scene, rowRect.gameObject(), "OwnLevelPick" + n, packs.page.pick,
                                  {firstButtonX - buttonStep, 0}, page, Action::Pick, i, share,
                                  look, content, &row.pickLabel);
        // The row is stored by copy, so it goes in only after its references are filled; anything
        // set on the local variable after this would not reach the page.
        page.rows.push_back(row);
    }
    const float foot = -top + t.footInset;
    using Action = SandboxButtonOwnLevel::Action;
    // The page keeps the objects of Newer and Older, so that it can reach them as a whole. Close
    // is not kept. The three stand at -1.5, 0 and 1.5 steps, symmetrical about the panel's centre.
    page.newer =
        &AddPageButton(scene, panel.gameObject(), "OwnLevelsNewer", t.newer,
                       {-buttonStep * 1.5f, foot}, page, Action::Newer, 0, share, look, content)
             .gameObject();
    AddPageButton(scene, panel.gameObject(), "OwnLevelsClose", t.close, {0, foot}, page,
                  Action::Close, 0, share, look, content);
    page.older =
        &AddPageButton(scene, panel.gameObject(), "OwnLevelsOlder", t.older,
                       {buttonStep * 1.5f, foot}, page, Action::Older, 0, share, look, content)
             .gameObject();
    // Beside "Older", wide enough for its words.
    Engine::Ref<Engine::UIText> makeLabel;
    auto& make = AddPageButton(scene, panel.gameObject(), "OwnLevelsMakePack", packs.page.make,
                               {t.size.x * 0.5f - 100, foot}, page, Action::MakePack, 0, share,
                               look, content, &makeLabel);
    // AddPageButton gives its buttons one common size, so this one is widened afterwards. Its
    // centre is 100 from the panel's right edge and its width 170, which leaves 15 free at that
    // edge. The label is widened as well, or its text would be laid out in the narrower rectangle.
    make.rectTransform->sizeDelta = {170, t.buttonSize.y};
    if (makeLabel)
        makeLabel->gameObject().GetComponent<Engine::RectTransform>()->sizeDelta = {170,
                                                                                    t.buttonSize.y};
}

// The side buttons for the level as a whole: "My levels" and its page, copy and paste the code.
void AddShareButtons(Engine::Scene& scene, GameObject& canvas, GameObject& side,
                     LayerSandbox& layer, const ButtonLook& look, const GameContent& content) {
    // The layer stacks the side column: the buttons only need their slots.
    const ShareTuning& share = ShareTuning::Shipped(content.assetDir);
    // These three come back asleep and without a place. AddEditorLayer goes over the layer's slots
    // later, anchors and shrinks the buttons there, and wakes them.
    const Engine::Vec2 size{content.scene.buttonSize, content.scene.buttonSize};
    auto& myLevels = AddButton<SandboxButtonMyLevels>(
        scene, side, "MyLevelsButton", "button_mylevels", {0, 0}, size, look, content);
    auto& copy = AddButton<SandboxButtonCopyCode>(scene, side, "CopyCodeButton", "button_copycode",
                                                  {0, 0}, size, look, content);
    copy.tuning = &share;
    auto& paste = AddButton<SandboxButtonPasteCode>(
        scene, side, "PasteCodeButton", "button_pastecode", {0, 0}, size, look, content);
    paste.tuning = &share;
    // The slot decides the button's place in the column, not the order in which the buttons were
    // built. A button that is left out of the slots would stay asleep.
    layer.sideButtons[LayerSandbox::kMyLevelsButton] = &myLevels;
    layer.sideButtons[LayerSandbox::kCopyCodeButton] = &copy;
    layer.sideButtons[LayerSandbox::kPasteCodeButton] = &paste;
    // The page goes on the canvas and not into the side column, so it stands at the centre of the
    // screen and does not take a slot.
    AddOwnLevelsPage(scene, canvas, share, look, content);
}

// The editor's piece panel at the left edge: the background that grows with the menu, the window
// the entries show through, the sliding panel with its two pages of entries, and an arrow at each
// end of the background for its page. Entries and arrows start at scale 0, the background closed.
void AddEntityPanel(Engine::Scene& scene, GameObject& canvas, LayerSandbox& layer,
                    const GameContent& content, const SandboxSettings& editor) {
    const SandboxSettings::Panel& p = editor.panel;
    // The height of one page of entries: 5 entries at a pitch of 100 give 500. The viewport, the
    // panel and the places of the arrows are derived from it.
    const float window = static_cast<float>(p.entriesPerPage) * p.entryPitch;
    GameObject& left = AddCornerFrame(scene, canvas, "Left", {0, 0.5f});
    // Rectangles are anchored at the centre by default. This moves the origin to the middle of the
    // left edge, so that p.position means the same spot for the background, the window and the
    // arrows.
    auto atLeft = [](Engine::RectTransform& r) { r.anchorMin = r.anchorMax = {0, 0.5f}; };

    Engine::RectTransform& area =
        AddRect(scene, left, "EntitySelectArea", p.position, layer.closedEntitySelectSize);
    atLeft(area);
    auto& areaImage = area.gameObject().AddComponent<Engine::Image>();
    areaImage.sprite = "menu_panel";
    areaImage.type = Engine::Image::Type::Sliced;
    areaImage.color = {1, 1, 1, 1};
    // The background is only a picture here: it must not catch the pointer in place of what lies
    // on it or behind it.
    areaImage.raycastTarget = false;
    Engine::RectTransform& viewport =
        AddRect(scene, left, "EntityViewport", p.position, {p.openedSize.x, window});
    atLeft(viewport);
    // The panel has the size of the window and is its child. The second page's entries hang below
    // it, outside the window, and come into view when the panel slides.
    Engine::RectTransform& panel =
        AddRect(scene, viewport.gameObject(), "EntityPanel", {0, 0}, {p.openedSize.x, window});
    layer.entityPanelFrame = left.GetComponent<Engine::RectTransform>();
    layer.entitySelectArea = &area;
    layer.entityViewport = &viewport;
    layer.entityPanel = &panel;
    layer.openedEntitySelectSize = p.openedSize;

    for (size_t i = 0; i < editor.entries.size(); ++i) {
        const SandboxSettings::Entry& e = editor.entries[i];
        const size_t perPage = static_cast<size_t>(p.entriesPerPage);
        // Entries fill the pages in order: with 5 to a page, entry 7 is on page 1 in row 2. The
        // settings must give at least one entry per page, since this divides by that number.
        const size_t page = i / perPage, row = i % perPage;
        // The rows are centred on the page: 5 rows at a pitch of 100 stand at 200, 100, 0, -100
        // and -200. Halving in floating point keeps an even count centred too: 4 rows start at
        // 150. Entry 7 gets 0 less one kPageHeight, so that step must match the distance the
        // arrows slide the panel.
        const float y =
            (static_cast<float>(perPage - 1) / 2 - static_cast<float>(row)) * p.entryPitch -
            static_cast<float>(page) * SandboxButtonPage::kPageHeight;
        Engine::RectTransform& rect =
            AddRect(scene, panel.gameObject(), ("Entry " + e.typeName).c_str(), {0, y},
                    {p.entrySize, p.entrySize});
        GameObject& g = rect.gameObject();
        // Asleep until the links between the entries are set further down, because an entry reads
        // them on waking.
        g.SetActive(false);
        auto& backing = g.AddComponent<Engine::Image>();
        backing.sprite = "entry_backing";
        backing.color = {1, 1, 1, 1};
        g.AddComponent<Engine::CanvasGroup>();
        // The highlight sticks out 6 units on each side of the entry. It starts hidden, and the
        // entry gets it as its hover object.
        Engine::RectTransform& highlight =
            AddRect(scene, g, "Highlight", {0, 0}, {p.entrySize + 12, p.entrySize + 12});
        auto& highlightImage = highlight.gameObject().AddComponent<Engine::Image>();
        highlightImage.sprite = "entry_highlight";
        highlightImage.raycastTarget = false;
        highlight.gameObject().SetActive(false);
        Engine::RectTransform& icon = AddRect(scene, g, "Icon", {0, 0}, {p.iconSize, p.iconSize});
        auto& iconImage = icon.gameObject().AddComponent<Engine::Image>();
        // The mode changer has two pictures instead of one icon and starts with the one for off.
        // GameDirectorHost::ShowEditorVisuals later makes it choose again by the flag.
        iconImage.sprite = e.modeChanger ? e.modeOffSprite : e.icon;
        iconImage.color = e.iconColor;
        iconImage.preserveAspect = true;
        iconImage.raycastTarget = false;

        auto& entry = g.AddComponent<SandboxButtonEntity>();
        entry.typeName = e.typeName;
        entry.willPlaceOut = e.willPlaceOut;
        entry.modeChanger = e.modeChanger;
        entry.modeOnSprite = e.modeOnSprite;
        entry.modeOffSprite = e.modeOffSprite;
        // The mode changer gets no template, so code that goes through the entries must expect a
        // null one. The other templates are looked up by templateId, while typeName is kept as the
        // entry's own name.
        entry.pieceTemplate =
            e.modeChanger ? nullptr : content.catalogue.GetEntityTemplate(e.templateId);
        entry.interactUpSFX = content.sounds.Find("ButtonClick");
        entry.rectTransform = &rect;
        // Only the icon takes the state colours. The backing and the highlight keep theirs.
        entry.visualObjects = {&icon};
        entry.hoverObject = &highlight.gameObject();
        entry.hoverColor = p.hoverColor;
        // Each entry stands in the full list and in one page's list. The full list keeps the order
        // of the settings, which the links below and the lookup of the mode changer as its last
        // element depend on. An entry past the second page would also land in the second list.
        layer.allEntityButtons.emplace_back(&entry);
        (page == 0 ? layer.firstPageEntityButtons : layer.secondPageEntityButtons)
            .emplace_back(&entry);
        // A duration of 0 applies the size at once, so the entries begin at scale 0 without a
        // visible shrink.
        layer.ChangeButtonSize(entry, {0, 0}, 0, Engine::Ease::Linear, 0);
    }
    // The editor's Select steps up and down the entries, across the pages (the authored links,
    // which each entry turns into its navigation when it wakes).
    for (size_t i = 0; i < layer.allEntityButtons.size(); ++i) {
        ComponentButton& b = *layer.allEntityButtons[i];
        // The four links go round from the top: 0 is up, 1 left, 2 down and 3 right. The first
        // entry gets no link up and the last none down, so the selection stops at the ends instead
        // of wrapping round.
        if (i > 0) b.aroundButtons[0].button = layer.allEntityButtons[i - 1].Get();
        if (i + 1 < layer.allEntityButtons.size())
            b.aroundButtons[2].button = layer.allEntityButtons[i + 1].Get();
    }
    // A loop of its own, run after all links are set: waking each entry in the loop above would
    // let it read its links before the later ones exist.
    for (auto& b : layer.allEntityButtons) b->gameObject().SetActive(true);

    // The arrows take the menu's normal and disabled colours, but the hover colour of the piece
    // panel they belong to.
    const ButtonLook arrowLook{content.scene.menu.normalColor, p.hoverColor,
                               content.scene.menu.disabledColor};
    SandboxButtonPage* pageArrows[2] = {};
    for (int direction : {0, 1}) {
        // The distance from the window's middle to an arrow's centre that makes the arrow touch
        // the window's end. With a window of 500 and an arrow 40 high it is 270, so the arrow
        // covers 250 to 290. Direction 0 adds it and 1 subtracts it.
        const float edge = (window + p.arrowSize.y) / 2;
        auto& arrow = AddButton<SandboxButtonPage>(
            scene, left, direction == 0 ? "PageButton0" : "PageButton1",
            direction == 0 ? "entry_arrow_up" : "entry_arrow_down",
            {p.position.x, p.position.y + (direction == 0 ? edge : -edge)}, p.arrowSize, arrowLook,
            content);
        // AddButton anchors at the centre, while the position given to it counts from the left
        // edge. Without this the arrows would stand away from the background.
        atLeft(*arrow.rectTransform);
        arrow.direction = direction;
        arrow.panel = &panel;
        layer.ChangeButtonSize(arrow, {0, 0}, 0, Engine::Ease::Linear, 0);
        pageArrows[direction] = &arrow;
        layer.arrows.emplace_back(&arrow);
    }
    // The arrows point to each other, which is only possible once both exist. That is why they are
    // woken in a separate loop after these lines.
    pageArrows[0]->otherButton = pageArrows[1];
    pageArrows[1]->otherButton = pageArrows[0];
    for (SandboxButtonPage* arrow : pageArrows) arrow->gameObject().SetActive(true);
}

// The editor's layer on the persistent UI: the piece panel at the left edge and the side column
// at the right edge, clean third and play/pause last, which the layer stacks. It wakes once the
// buttons are in place.
LayerSandbox& AddEditorLayer(Engine::Scene& scene, GameObject& canvas, const GameContent& content,
                             const ButtonLook& look) {
    const SandboxSettings& editor = SandboxSettings::Shipped(content.assetDir);
    GameObject& layerObject = scene.CreateGameObject("EditorLayer", &canvas.transform());
    // The layer sleeps while its buttons, frames and sizes are put in. AddEntityPanel already
    // reads closedEntitySelectSize from it and calls ChangeButtonSize on it, so both have to work
    // on a layer that has not woken yet.
    layerObject.SetActive(false);
    auto& layer = layerObject.AddComponent<LayerSandbox>();
    AddEntityPanel(scene, canvas, layer, content, editor);

    const SceneTuning& t = content.scene;
    GameObject& side = AddCornerFrame(scene, canvas, "Right", {1, 0.5f});
    layer.sideColumnFrame = side.GetComponent<Engine::RectTransform>();
    auto& clean = AddButton<SandboxButtonClean>(scene, side, "CleanButton", "button_clean", {0, 0},
                                                {t.buttonSize, t.buttonSize}, look, content);
    clean.interactHoldSFX = content.sounds.Find(editor.cleanHoldSound);
    clean.fillTime = editor.cleanFillTime;
    // The button and the ring's image share this one material, so a fill amount set by the button
    // shows on the ring. It is a material of its own, apart from the restart button's, or holding
    // one button would fill the ring of the other.
    clean.cleanMaterial = std::make_shared<Engine::Material>("CleanFill");
    clean.cleanMaterial->SetFloat("_FillAmount", 0.0f);
    Engine::RectTransform& ring =
        AddRect(scene, clean.gameObject(), "Fill", {0, 0}, {t.buttonFillSize, t.buttonFillSize});
    auto& ringImage = ring.gameObject().AddComponent<Engine::Image>();
    ringImage.sprite = "button_fill";
    ringImage.material = clean.cleanMaterial;
    auto& playPause =
        AddButton<SandboxButtonPlayPause>(scene, side, "PlayPauseButton", "button_play", {0, 0},
                                          {t.buttonSize, t.buttonSize}, look, content);
    // AddButton has already put the image on the button's object. The button gets a reference to
    // it because its picture changes between play and pause.
    playPause.image = playPause.gameObject().GetComponent<Engine::Image>();
    playPause.playSprite = "button_play";
    playPause.pauseSprite = "button_pause";
    playPause.playHoverColor = editor.playHoverColor;
    playPause.pauseHoverColor = editor.pauseHoverColor;
    playPause.ResetButton();
    AddShareButtons(scene, canvas, side, layer, look, content);
    // Undo and redo are one class with a flag. Sprite, name and slot are chosen by the same flag,
    // so all of them have to be changed together.
    for (bool redo : {false, true}) {
        auto& history = AddButton<SandboxButtonHistory>(
            scene, side, redo ? "EditorRedoButton" : "EditorUndoButton",
            redo ? "button_redo" : "button_undo", {0, 0}, {t.buttonSize, t.buttonSize}, look,
            content);
        history.redo = redo;
        layer.sideButtons[redo ? LayerSandbox::kRedoButton : LayerSandbox::kUndoButton] = &history;
    }
    // This is static and set while the UI is built, which happens once in a run. A reload of the
    // scene does not set it again.
    EditorHistory::capacity = editor.historySteps;
    layer.sideButtons[LayerSandbox::kCleanButton] = &clean;
    // Play/pause takes whichever slot is last. A new slot constant must therefore not use the
    // final place, or this line would replace its button.
    layer.sideButtons.back() = &playPause;
    layer.sideButtonX = editor.sideButtonX;
    layer.sideButtonPitch = editor.sideButtonPitch;
    // Closed until the editor opens its menu; the buttons keep their distance from the right edge.
    for (auto& b : layer.sideButtons) {
        // A slot may be empty; the loop passes over it, so a button can be left out without
        // changing the others.
        if (!b) continue;
        // The anchor moves from the frame's centre to the middle of its right edge, so that
        // sideButtonX counts from there. It has to be set before LayOutSideButtons places the
        // column.
        b->rectTransform->anchorMin = b->rectTransform->anchorMax = {1, 0.5f};
        layer.ChangeButtonSize(*b, {0, 0}, 0, Engine::Ease::Linear, 0);
        b->gameObject().SetActive(true);
    }
    // Runs once the slots are filled and both sideButtonX and sideButtonPitch are set, and before
    // the layer wakes, so the column already has its places at that moment.
    layer.LayOutSideButtons();
    layerObject.SetActive(true);
    return layer;
}

// The board's lines: a game grid and an editor grid for each half, the can't-place shades, and
// the reversed level's marker between the fields. The game grid shows until the director sets
// the mode's grids.
void AddGridLines(Engine::Scene& scene, const SandboxSettings& editor) {
    GameObject& g = scene.CreateGameObject("GridLines");
    // Asleep so that GridLines wakes with its styles and renderers in place, at the end of this
    // method.
    g.SetActive(false);
    auto& lines = g.AddComponent<GridLines>();
    lines.normalAlpha = editor.grid.normalAlpha;
    lines.alphaDuration = editor.grid.alphaDuration;
    for (const auto& style : editor.grid.styles) {
        // The two lists run in step: one index is one style, with its picture for playing and its
        // picture for editing.
        lines.gridLineSprites.push_back(style.game);
        lines.sandboxGridLineSprites.push_back(style.editor);
    }
    // Makes one child with a renderer and returns a reference that GridLines can keep. The lines
    // differ only in place, picture, order and starting alpha, so those are the arguments.
    auto add = [&](const char* name, float x, const char* sprite, int order, float alpha) {
        GameObject& child = scene.CreateGameObject(name, &g.transform());
        child.transform().SetLocalPosition({x, 0, 0});
        auto& r = AddSprite(child, sprite, order);
        r.color = {1, 1, 1, alpha};
        return Engine::Ref<SpriteRenderer>(&r);
    };
    // Over the tiles, in the gaps between them, and under every piece.
    for (float x : {-4.0f, 4.0f}) {
        // Each list gets the left half first and the right half second. The values -4 and 4 are
        // the middles of the halves: tile columns stand at -6.5 to -1.5 and at 1.5 to 6.5. The
        // game grid starts visible and the others at alpha 0.
        lines.gridLines.push_back(add("GameGrid", x, "grid_none", 1, 1));
        lines.sandboxGridLines.push_back(add("EditorGrid", x, "grid_none", 1, 0));
        lines.inCantPlace.push_back(add("CantPlaceIn", x, "cant_place_in", 2, 0));
        lines.outCantPlace.push_back(add("CantPlaceOut", x, "cant_place_out", 2, 0));
    }
    // There is one marker for the whole board. It stands at x 0, in the gap between the halves,
    // and above the grids and shades in the sorting order.
    lines.reversedLine = add("ReversedLine", 0, "reversed_line", 5, 0);
    // Called when the lists of styles and the renderers are complete, and before the object wakes:
    // until then the grids carry only the starting picture given above.
    lines.ChangeGridSprite();
    g.SetActive(true);
}

// The main menu's editor toggle; its icon names the mode it leads to next.
ComponentButton& AddSandboxButton(Engine::Scene& scene, GameObject& row, const ButtonLook& look,
                                  const GameContent& content) {
    // Place and size are left at zero because BuildUI sets the anchors and the size of a top row
    // button after its factory returns.
    auto& b = AddButton<MenuButtonSandbox>(scene, row, "SandboxButton", "button_editor", {0, 0},
                                           {0, 0}, look, content);
    // The button's own image is also its icon, so changing the mode swaps the picture that
    // AddButton created. The editor picture it starts with is the same as editorIcon.
    b.buttonIcon = b.gameObject().GetComponent<Engine::Image>();
    b.editorIcon = "button_editor";
    b.gameIcon = "button_game";
    b.gameObject().SetActive(true);  // it wakes with the panel
    return b;
}

// The buttons of the menu's top row by the names the tuning gives them: each builds its button in
// the panel (still asleep, it wakes with the panel), and the panel's builder places and sizes it.
using MenuButtonFactory = ComponentButton& (*)(Engine::Scene&, GameObject& row, const ButtonLook&,
                                               const GameContent&);
// Looked up by BuildUI after MenuRowButtons, which comes first when both know a name. The table is
// static because it never changes. A name that neither knows gives an entry without a button, not
// an error.
const std::map<std::string, MenuButtonFactory>& MenuButtonFactories() {
    static const std::map<std::string, MenuButtonFactory> table{
        {"sandbox", &AddSandboxButton},
    };
    return table;
}

// Under the board: whether the edited level can be solved, and below it what the editor's share
// buttons just did.
void AddVerdictAndMessage(Engine::Scene& scene, const GameContent& content) {
    const ShareTuning& share = ShareTuning::Shipped(content.assetDir);
    // Both lines are centred in the scene itself, not on the canvas, so they keep their place
    // relative to the board. The height and the font size are what tells them apart.
    auto line = [&](const char* name, float y, int fontSize) -> Engine::TextMesh& {
        GameObject& g = scene.CreateGameObject(name);
        g.transform().SetPosition({0, y, 0});
        auto& text = g.AddComponent<Engine::TextMesh>();
        text.fontSize = fontSize;
        text.sortingOrder = 60;
        // Only the text is switched off. Its object stays active, because the component added to
        // it below decides when the line is shown.
        text.SetEnabled(false);
        return text;
    };
    Engine::TextMesh& verdictText = line("Verdict", share.verdict.y, share.verdict.fontSize);
    auto& verdict = verdictText.gameObject().AddComponent<LevelVerdict>();
    verdict.text = &verdictText;
    verdict.tuning = share.verdict;
    Engine::TextMesh& messageText = line("EditorMessage", share.message.y, share.message.fontSize);
    auto& message = messageText.gameObject().AddComponent<EditorMessage>();
    message.text = &messageText;
    message.color = share.message.color;
    message.errorColor = share.message.errorColor;
    message.showTime = share.message.showTime;
}

}  // namespace

// The persistent UI: the game screen's buttons, the main menu with its level select, and the UI
// manager that holds them. Under the run's main canvas when the splash made one, which it fades
// in; a headless run has none and shows the UI at once.
// A button of the packs' page: a backing with its label.
MenuButtonPack& AddPackButton(Engine::Scene& scene, GameObject& parent, const std::string& name,
                              const std::string& label, Engine::Vec2 position, Engine::Vec2 size,
                              PacksPage& page, MenuButtonPack::Action action, int row,
                              const ShareTuning::Panel& look, const ButtonLook& colours,
                              const GameContent& content) {
    // The counterpart of AddPageButton for the packs' page. It takes the size as an argument,
    // since the button back to the game's levels is wider than the others, and needs no way to
    // hand out its label.
    auto& b = AddButton<MenuButtonPack>(scene, parent, name.c_str(), "menu_panel", position, size,
                                        colours, content);
    b.gameObject().GetComponent<Engine::Image>()->type = Engine::Image::Type::Sliced;
    // The label is as large as the button it is given, so a wide button needs no correction
    // afterwards.
    auto& text = AddRect(scene, b.gameObject(), "Label", {0, 0}, size)
                     .gameObject()
                     .AddComponent<Engine::UIText>();
    text.text = label;
    text.fontSize = static_cast<float>(look.buttonFontSize);
    text.color = look.textColor;
    text.bold = true;
    b.page = &page;
    b.action = action;
    b.row = row;
    b.gameObject().SetActive(true);
    return b;
}

// The level select's page of level packs over the menu, in the look of the "My levels" page: a
// title, a row for each pack with its play button, and at the foot newer, back to the game's
// levels, close and older. Closed at the start.
PacksPage& AddPacksPage(Engine::Scene& scene, GameObject& canvas, const ButtonLook& colours,
                        const GameContent& content) {
    const PackTuning& packs = PackTuning::Shipped(content.assetDir);
    const ShareTuning::Panel& t = ShareTuning::Shipped(content.assetDir).panel;
    // A static text handed to the pack session here, because this is where the settings for packs
    // are already at hand. It is set once per run, with the UI.
    PackSession::finishedText = packs.finished;
    GameObject& holder = scene.CreateGameObject("Packs", &canvas.transform());
    auto& page = holder.AddComponent<PacksPage>();
    page.tuning = &packs;
    page.textColor = t.textColor;
    page.errorColor = t.dangerColor;
    Engine::RectTransform& panel = AddPagePanel(scene, holder, "PacksPanel", t.size);
    page.panel = &panel.gameObject();
    // Text on this page is aligned to the left, as the names need it. The title and the notice for
    // an empty list are centred again after they are made.
    auto text = [&](GameObject& parent, const char* name, const std::string& value,
                    Engine::Vec2 position, Engine::Vec2 size, int fontSize,
                    Engine::Rgba color) -> Engine::UIText& {
        return AddText(scene, parent, name, value, position, size, fontSize, color,
                       Engine::TextAnchor::MiddleLeft);
    };
    const float top = t.size.y * 0.5f;
    Engine::UIText& title =
        text(panel.gameObject(), "Title", packs.page.title, {0, top - t.titleInset},
             {t.rowWidth, 60}, t.titleFontSize, t.textColor);
    title.bold = true;
    title.alignment = Engine::TextAnchor::MiddleCenter;
    page.emptyText = &text(panel.gameObject(), "Empty", packs.page.empty, {0, 0}, {t.rowWidth, 60},
                           t.nameFontSize, t.dimColor);
    page.emptyText->alignment = Engine::TextAnchor::MiddleCenter;
    // The name takes what the one button leaves, less a gap of 24. With a row of 1000 and a button
    // of 88 it is 888 wide and runs from -500 to 388, and the button covers 412 to 500.
    const float nameWidth = t.rowWidth - t.buttonSize.x - 24;
    for (int i = 0; i < t.rowCount; ++i) {
        const std::string n = std::to_string(i + 1);
        const float y = top - t.firstRowInset - t.rowHeight * static_cast<float>(i);
        Engine::RectTransform& rowRect = AddRect(scene, panel.gameObject(), ("PackRow" + n).c_str(),
                                                 {0, y}, {t.rowWidth, t.rowHeight});
        PacksPage::Row row;
        row.object = &rowRect.gameObject();
        // The names use the buttons' font size here, not the larger or smaller nameFontSize that
        // the notice for an empty list takes.
        row.name =
            &text(rowRect.gameObject(), "Name", "", {-t.rowWidth * 0.5f + nameWidth * 0.5f, 0},
                  {nameWidth, t.rowHeight}, t.buttonFontSize, t.textColor);
        row.play = &AddPackButton(scene, rowRect.gameObject(), "PackPlay" + n, packs.page.play,
                                  {t.rowWidth * 0.5f - t.buttonSize.x * 0.5f, 0}, t.buttonSize,
                                  page, MenuButtonPack::Action::Play, i, t, colours, content);
        // The row is copied into the page, so its three references have to be filled before this
        // line.
        page.rows.push_back(row);
    }
    using Action = MenuButtonPack::Action;
    const float foot = -top + t.footInset;
    const float step = t.buttonSize.x + 12;
    // The foot is not evenly spaced, to leave room for this wide button. With a button width of 88
    // the step is 100 and this is about 229: Newer stands at -230, the way back at -45, Close at
    // 120 and Older at 230, and none of them touch.
    const Engine::Vec2 wide{t.buttonSize.x * 2.6f, t.buttonSize.y};
    // Unlike the "My levels" page, this page keeps the foot's buttons themselves rather than their
    // objects, and keeps Close as well.
    page.newer =
        &AddPackButton(scene, panel.gameObject(), "PacksNewer", t.newer, {-step * 2.3f, foot},
                       t.buttonSize, page, Action::Newer, 0, t, colours, content);
    page.shipped =
        &AddPackButton(scene, panel.gameObject(), "PacksShipped", packs.page.shipped,
                       {-step * 0.45f, foot}, wide, page, Action::Shipped, 0, t, colours, content);
    page.close = &AddPackButton(scene, panel.gameObject(), "PacksClose", packs.page.close,
                                {step * 1.2f, foot}, t.buttonSize, page, Action::Close, 0, t,
                                colours, content);
    page.older =
        &AddPackButton(scene, panel.gameObject(), "PacksOlder", t.older, {step * 2.3f, foot},
                       t.buttonSize, page, Action::Older, 0, t, colours, content);
    return page;
}

void GameScene::BuildUI(Engine::Scene& scene, const GameContent& content) {
    if (UIManager::instance) return;  // it lives for the whole run: a reload of the scene keeps it
    const SceneTuning& tuning = content.scene;
    const MenuTuning& menuTuning = tuning.menu;
    // Null without a splash. The later uses test for it: the parent here, the lifetime below and
    // the menu layer's canvas group.
    GameObject* mainCanvas = scene.Find("MainCanvas");
    GameObject& ui =
        scene.CreateGameObject("UIManager", mainCanvas ? &mainCanvas->transform() : nullptr);
    // Under the main canvas the UI lives as long as that canvas. Standing alone it has to be
    // marked itself, or a reload of the scene would destroy it.
    if (!mainCanvas) scene.DontDestroyOnLoad(ui);
    GameObject& canvas = scene.CreateGameObject("Canvas", &ui.transform());
    canvas.AddComponent<Engine::Canvas>();

    // The backdrop that dims the board behind the open menu.
    GameObject& closer = AddRect(scene, canvas, "MenuCloser", {0, 0}, {0, 0}).gameObject();
    auto& closerRect = *closer.GetComponent<Engine::RectTransform>();
    // Anchors at opposite corners with a size of 0 stretch the backdrop over the whole canvas,
    // whatever the screen's shape.
    closerRect.anchorMin = {0, 0};
    closerRect.anchorMax = {1, 1};
    auto& closerImage = closer.AddComponent<Engine::Image>();
    closerImage.color = menuTuning.closerColor.WithAlpha(0);
    // The backdrop lies over the board even while it is transparent, so it must not take the
    // pointer from what is behind it.
    closerImage.raycastTarget = false;

    // Undo and restart at the top right; the restart button's ring fills while it is held.
    const ButtonLook gameLook{tuning.buttonNormalColor, tuning.buttonHoverColor,
                              tuning.buttonDisabledColor};
    // Undo, restart, redo and hint share this size, so the settings only have to give their
    // positions. These count from the centre of the corner frame, not from the corner.
    const Engine::Vec2 buttonSize{tuning.buttonSize, tuning.buttonSize};
    GameObject& right = AddCornerFrame(scene, canvas, "TopRight", {1, 1});
    auto& undo =
        AddButton<GameButtonUndo>(scene, right, "UndoButton", "button_undo",
                                  tuning.undoButtonPosition, buttonSize, gameLook, content);
    undo.backRotation = {0, 0, tuning.undoBackRotation};
    undo.gameObject().SetActive(true);
    auto& restart =
        AddButton<GameButtonReplay>(scene, right, "RestartButton", "button_restart",
                                    tuning.restartButtonPosition, buttonSize, gameLook, content);
    restart.interactHoldSFX = content.sounds.Find("RestartHold");
    restart.fillTime = tuning.restartFillTime;
    // Shared by the button and the ring below, as with the editor's clean button, but an instance
    // of its own.
    restart.cleanMaterial = std::make_shared<Engine::Material>("RestartFill");
    restart.cleanMaterial->SetFloat("_FillAmount", 0.0f);
    Engine::RectTransform& ring = AddRect(scene, restart.gameObject(), "Fill", {0, 0},
                                          {tuning.buttonFillSize, tuning.buttonFillSize});
    auto& ringImage = ring.gameObject().AddComponent<Engine::Image>();
    ringImage.sprite = "button_fill";
    ringImage.material = restart.cleanMaterial;
    restart.gameObject().SetActive(true);

    // Redo and hint, left of undo. The picture pops on press; the button itself shrinks away
    // while the menu is open.
    auto aidButton = [&](const char* name, const char* sprite, Engine::Vec2 position,
                         GameButtonAid::Aid kind) {
        // Two rectangles, so AddButton does not fit here: the component sits on the holder, while
        // its rectTransform and its visual object are the icon. Scaling one leaves the other free
        // for its own animation.
        Engine::RectTransform& holder = AddRect(scene, right, name, position, buttonSize);
        holder.gameObject().SetActive(false);
        Engine::RectTransform& icon =
            AddRect(scene, holder.gameObject(), "Icon", {0, 0}, buttonSize);
        icon.gameObject().AddComponent<Engine::Image>().sprite = sprite;
        auto& b = holder.gameObject().AddComponent<GameButtonAid>();
        b.aid = kind;
        b.rectTransform = &icon;
        b.visualObjects.emplace_back(&icon);
        b.normalColor = gameLook.normal;
        b.hoverColor = gameLook.hover;
        b.disabledColor = gameLook.disabled;
        b.interactUpSFX = content.sounds.Find("ButtonClick");
        // Woken only here, after the kind is set, so that the button knows from its first moment
        // whether it is redo or hint.
        holder.gameObject().SetActive(true);
    };
    aidButton("RedoButton", "button_redo", content.aids.redoButtonPosition,
              GameButtonAid::Aid::Redo);
    aidButton("HintButton", "button_hint", content.aids.hintButtonPosition,
              GameButtonAid::Aid::Hint);

    // The menu button at the top left, which grows into the menu's panel. Its backing is the
    // panel; only its icon takes the state colours.
    const ButtonLook menuLook{menuTuning.normalColor, menuTuning.hoverColor,
                              menuTuning.disabledColor};
    GameObject& left = AddCornerFrame(scene, canvas, "TopLeft", {0, 1});
    // Both top groups shrink together when a large UI leaves them too little room.
    auto& topBar = canvas.AddComponent<TopBarFit>();
    topBar.topLeft = left.GetComponent<Engine::RectTransform>();
    topBar.topRight = right.GetComponent<Engine::RectTransform>();
    topBar.gap = tuning.topBarGap;
    topBar.margin = tuning.topBarMargin;
    auto& menuButton = AddButton<GameButtonMenu>(scene, left, "MenuButton", "menu_panel",
                                                 LayerMenu::menuButtonPosition,
                                                 LayerMenu::buttonMenuSize, menuLook, content);
    // The image AddButton made for the button becomes the panel's backing. Slicing keeps its
    // border even when the button grows, and white leaves its picture untinted.
    Engine::Image& panel = *menuButton.gameObject().GetComponent<Engine::Image>();
    panel.type = Engine::Image::Type::Sliced;
    panel.color = {1, 1, 1, 1};
    Engine::RectTransform& icon = AddRect(scene, menuButton.gameObject(), "Icon", {0, 0},
                                          {menuTuning.iconSize, menuTuning.iconSize});
    icon.gameObject().AddComponent<Engine::Image>().sprite = "menu_icon";
    // Replaces the list that AddButton filled. If the backing stayed in it, the open panel would
    // change colour with the pointer.
    menuButton.visualObjects = {&icon};

    // The top row inside the panel, from its left edge.
    std::vector<ButtonArray> topButtons;
    // Each entry of the settings gives one candidate, even when no button could be built for its
    // name. Such a candidate keeps a null button, so the list matches the settings in order and
    // length, and its readers must test the button.
    for (const auto& entry : menuTuning.topButtons) {
        ButtonArray candidate;
        candidate.active = entry.active;
        auto it = MenuButtonFactories().find(entry.name);
        auto own = MenuRowButtons::Find(entry.name);
        if (it != MenuButtonFactories().end() || own) {
            ComponentButton& b =
                own ? own(scene, menuButton.gameObject(),
                          {menuLook.normal, menuLook.hover, menuLook.disabled}, content)
                    : it->second(scene, menuButton.gameObject(), menuLook, content);
            // The factories leave the button anchored at the centre. From the middle of the left
            // edge its place stays the same while the panel grows to the right.
            b.rectTransform->anchorMin = b.rectTransform->anchorMax = {0, 0.5f};
            b.rectTransform->sizeDelta = {menuTuning.topButtonSize, menuTuning.topButtonSize};
            candidate.button = &b;
        }
        topButtons.push_back(candidate);
    }
    // The buttons of the top row were switched on under a sleeping parent, so they wake only here,
    // after their sizes and anchors are set.
    menuButton.gameObject().SetActive(true);

    // The level select below the panel: previous, the level number, next.
    Engine::RectTransform& area =
        AddRect(scene, left, "LevelSelect", menuTuning.levelSelectPosition,
                LayerMenu::closedlevelSelectSize);
    // With the pivot on the left edge, a change of width moves only the right edge. The select
    // opens from its closed size to the right, under the panel.
    area.pivot = {0, 0.5f};
    auto& areaImage = area.gameObject().AddComponent<Engine::Image>();
    areaImage.sprite = "menu_panel";
    areaImage.type = Engine::Image::Type::Sliced;
    areaImage.color = {1, 1, 1, 1};
    // Returns the button asleep: the two arrows and the buttons below them are linked to each
    // other first and woken together further down.
    auto arrow = [&](const char* name, const char* sprite, float x,
                     int target) -> MenuButtonLevel& {
        auto& b = AddButton<MenuButtonLevel>(scene, area.gameObject(), name, sprite, {x, 0},
                                             menuTuning.arrowSize, menuLook, content);
        b.rectTransform->anchorMin = b.rectTransform->anchorMax = {0, 0.5f};
        // Minus one for the previous level and plus one for the next.
        // GameDirectorHost::ShowLevelInMenu finds these buttons by their type and gives each the
        // level's index.
        b.levelButtonTarget = target;
        return b;
    };
    auto& previous =
        arrow("PreviousLevelButton", "menu_arrow_left", menuTuning.previousButtonX, -1);
    Engine::RectTransform& number =
        AddRect(scene, area.gameObject(), "LevelNumber", {menuTuning.levelNumberX, 0},
                menuTuning.levelNumberSize);
    number.anchorMin = number.anchorMax = {0, 0.5f};
    auto& text = number.gameObject().AddComponent<Engine::UIText>();
    text.fontSize = menuTuning.levelNumberFontSize;
    text.color = menuTuning.levelNumberColor;
    text.bold = true;
    auto& levelNumber = number.gameObject().AddComponent<LevelNumber>();
    // A generated level's small word over its number (its difficulty, or the day's level).
    const EndlessTuning& endless = content.endless;
    // The number has two sizes, one for when it stands alone and one for when a word stands over
    // it. The first is the size the text has already been given above.
    levelNumber.plainFontSize = menuTuning.levelNumberFontSize;
    levelNumber.wordedFontSize = endless.selectNumberFontSize;
    levelNumber.letterWidth = endless.selectLetterWidth;
    Engine::RectTransform& word =
        AddRect(scene, number.gameObject(), "Word", {0, endless.selectLabelY},
                {menuTuning.levelNumberSize.x, endless.selectLabelFontSize * 1.5f});
    auto& wordText = word.gameObject().AddComponent<Engine::UIText>();
    wordText.fontSize = endless.selectLabelFontSize;
    wordText.color = content.aids.recordLineColor;
    // The word is a static reference, so there is one for the run, like the UI that holds it.
    LevelNumber::word = &wordText;
    // The level's record on a strip under the select; it pops in and out with the number.
    const AidsTuning& aids = content.aids;
    // A child of the number, so it follows the number's scale and place without code of its own.
    Engine::RectTransform& record = AddRect(scene, number.gameObject(), "RecordLine",
                                            {0, aids.recordLineY}, aids.recordLineSize);
    auto& recordBacking = record.gameObject().AddComponent<Engine::Image>();
    recordBacking.sprite = "menu_panel";
    recordBacking.type = Engine::Image::Type::Sliced;
    recordBacking.color = {1, 1, 1, 1};
    recordBacking.raycastTarget = false;
    Engine::RectTransform& recordTextRect =
        AddRect(scene, record.gameObject(), "Text", {0, 0}, aids.recordLineSize);
    auto& recordText = recordTextRect.gameObject().AddComponent<Engine::UIText>();
    recordText.fontSize = static_cast<float>(aids.recordLineFontSize);
    auto& recordLine = record.gameObject().AddComponent<RecordLine>();
    recordLine.text = &recordText;
    recordLine.normalColor = aids.recordLineColor;
    recordLine.bestColor = aids.recordBestColor;
    // Beside the strip, the way to watch the level's best solution; it pops with the strip.
    const float solutionX =
        aids.recordLineSize.x / 2 + aids.solutionButtonGap + aids.solutionButtonSize / 2;
    auto& solution = AddButton<MenuButtonSolution>(
        scene, record.gameObject(), "SolutionButton", "menu_panel", {solutionX, 0},
        {aids.solutionButtonSize, aids.solutionButtonSize}, menuLook, content);
    Engine::Image& solutionPanel = *solution.gameObject().GetComponent<Engine::Image>();
    solutionPanel.type = Engine::Image::Type::Sliced;
    solutionPanel.color = {1, 1, 1, 1};
    Engine::RectTransform& solutionIcon =
        AddRect(scene, solution.gameObject(), "Icon", {0, 0},
                {aids.solutionButtonSize, aids.solutionButtonSize});
    solutionIcon.gameObject().AddComponent<Engine::Image>().sprite = "menu_solution";
    // Only the icon takes the state colours, as with the menu button; the backing stays white.
    solution.visualObjects = {&solutionIcon};
    auto& next = arrow("NextLevelButton", "menu_arrow_right", menuTuning.nextButtonX, 1);
    // Left and right between the arrows skip the number between them.
    previous.aroundButtons[3].button = &next;
    next.aroundButtons[1].button = &previous;
    // Down from either arrow to the solution button, and up from it to the next arrow.
    previous.aroundButtons[2].button = &solution;
    // Both arrows lead down to the solution button. The packs' opener is reached from there by
    // going left, through the links set below.
    next.aroundButtons[2].button = &solution;
    // An ordered list of arrows for the way up. This button names the next arrow first, and the
    // packs' opener names the previous one first: each prefers the arrow on its own side.
    solution.above = {&next, &previous};
    solution.question = aids.designerSolutionQuestion;
    // At the strip's other end, the way to the level packs.
    const PackTuning& packTexts = PackTuning::Shipped(content.assetDir);
    const Engine::Vec2 packsSize{aids.solutionButtonSize * 2, aids.solutionButtonSize};
    // The mirror of the solution button, twice as wide. With a strip of 200, a gap of 10 and a
    // button of 40 it is 80 wide, stands at -150 and covers -190 to -110, the same gap from the
    // strip.
    auto& packsOpener = AddButton<MenuButtonPack>(
        scene, record.gameObject(), "PacksButton", "menu_panel",
        {-(aids.recordLineSize.x / 2 + aids.solutionButtonGap + packsSize.x / 2), 0}, packsSize,
        menuLook, content);
    packsOpener.gameObject().GetComponent<Engine::Image>()->type = Engine::Image::Type::Sliced;
    packsOpener.action = MenuButtonPack::Action::OpenPage;
    auto& packsLabel = AddRect(scene, packsOpener.gameObject(), "Label", {0, 0}, packsSize)
                           .gameObject()
                           .AddComponent<Engine::UIText>();
    packsLabel.text = packTexts.page.open;
    packsLabel.fontSize = static_cast<float>(aids.recordLineFontSize);
    packsLabel.color = aids.recordLineColor;
    packsLabel.bold = true;
    // Up leads to the previous arrow and right to the solution button, which gets the link back to
    // the left below.
    packsOpener.aroundButtons[0].button = &previous;
    packsOpener.aroundButtons[3].button = &solution;
    packsOpener.above = {&previous, &next};
    packsOpener.beside = &solution;
    solution.aroundButtons[1].button = &packsOpener;
    // The four buttons that link to each other wake only now, when the links are complete. Waking
    // one earlier would let it start with a neighbour missing.
    packsOpener.gameObject().SetActive(true);
    solution.gameObject().SetActive(true);
    previous.gameObject().SetActive(true);
    next.gameObject().SetActive(true);

    auto& manager = ui.AddComponent<UIManager>();
    GameObject& layerObject = scene.CreateGameObject("LayerMenu", &ui.transform());
    // The layer sleeps until its own references are set and the manager holds both the menu's and
    // the editor's layer.
    layerObject.SetActive(false);
    auto& layer = layerObject.AddComponent<LayerMenu>();
    // Without a splash there is no group to fade, and the layer has to cope with a null one.
    layer.canvasGroup = mainCanvas ? mainCanvas->GetComponent<Engine::CanvasGroup>() : nullptr;
    // Has to run before the list is moved into the layer, because the move leaves topButtons
    // without its buttons. Candidates without a button fail the cast and are passed over. Without
    // an achievements button the layer's area stays unset.
    for (auto& candidate : topButtons)
        if (auto* a = dynamic_cast<MenuButtonAchievements*>(candidate.button.Get()))
            layer.areaAchievement = a->areaAchievement;
    layer.topButtons = std::move(topButtons);
    layer.peakTopButtons = menuTuning.peakTopButtons;
    layer.gapTopButtons = menuTuning.gapTopButtons;
    layer.levelSelectArea = &area;
    // The packs' opener too: down from the top row reaches it when neither arrow can be used.
    layer.levelButtons = {&previous, &next, &packsOpener};
    layer.levelNumber = &number;
    layer.menuOpen = content.sounds.Find("MenuOpen");
    layer.menuClose = content.sounds.Find("MenuClose");
    layer.menuCloser = &closerImage;
    layer.menuButton = &menuButton;
    layer.replayButton = &restart;
    layer.undoButton = &undo;
    manager.menuLayer = &layer;
    // Shares the colours of the game screen's buttons. Its panels go on the same canvas after the
    // menu's own.
    LayerSandbox& editorLayer = AddEditorLayer(scene, canvas, content, gameLook);
    manager.sandboxLayer = &editorLayer;
    layerObject.SetActive(true);
    // Comes after the manager has been given both layers and after the buttons exist, because
    // prompts are laid out for what is already there.
    InputDeviceInterface& prompts = InputPromptLayout::Build(scene, ui, manager, content.assetDir);
    // The piece panel's prompts ride on its background, which the editor's layer fades them with.
    auto& panelArea = editorLayer.entitySelectArea->gameObject().AddComponent<AreaEntity>();
    panelArea.rectTransform = editorLayer.entitySelectArea;
    InputPromptLayout::AddAreaPrompts(scene, panelArea, prompts, content.assetDir);
    for (auto& prompt : panelArea.prompts)
        editorLayer.entitySelectPrompts.emplace_back(prompt.Get());
    // Over the menu it opens from; only the buttons' labels, built last, stand over it.
    PacksPage& packsPage = AddPacksPage(scene, canvas, menuLook, content);
    // The page and its opener need each other, and the opener was built first, so both links are
    // made here. Until then the opener has an action but no page to open.
    packsPage.opener = &packsOpener;
    packsOpener.page = &packsPage;
    ButtonLabel::Build(scene, canvas, content);
}

// The hosts come first, so that components which ask them while waking find them installed. The
// content is kept by pointer in several places, the catalogue and the endless settings among them,
// so it must outlive the scene. A custom level is optional and only changes what the director is
// told at the end.
void GameScene::Build(Engine::Scene& scene, const GameContent& content,
                      const std::optional<GameLevel>& customLevel) {
    // What the board's rules and the helpers below them ask of the game, and tell it; what the
    // services (hints, a solution played back) ask of the screens; what the menus ask of the editor.
    BoardHost::current = &GameBoardHost::Shared();
    ServiceHost::current = &GameServiceHost::Shared();
    MenuHost::current = &GameMenuHost::Shared();
    // Passes an address and not a value, so a change of the player's option takes effect without
    // building the scene again.
    Halvek::Utils::CameraUtils::stillScreen = &PlayerOptions::reducedMotion;
    GameObject& cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject.transform().SetPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<Engine::Camera>();
    const SceneTuning& tuning = content.scene;
    camera.orthographicSize = tuning.cameraSize;
    camera.backgroundColor = tuning.cameraColor;
    cameraObject.AddComponent<Engine::Blur>();  // the open menu blurs the board
    // The second camera is the one that shows the canvas: the menu finds where its buttons stand
    // through it. It draws nothing of the world.
    GameObject& uiCameraObject = scene.CreateGameObject("UI Camera");
    uiCameraObject.transform().SetPosition({0, 0, -10});
    auto& uiCamera = uiCameraObject.AddComponent<Engine::Camera>();
    // The same size and place as the main camera, so a point on the canvas and a point of the
    // board convert alike. The depth puts it after the main camera.
    uiCamera.orthographicSize = tuning.cameraSize;
    uiCamera.depth = 1;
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
            // Columns 0, 7, 8 and 15 are the borders that cropping drops. That leaves columns 1 to
            // 6 at x -6.5 to -1.5 and 9 to 14 at 1.5 to 6.5, with rows 1 to 6 at y -2.5 to 2.5: 72
            // tiles.
            if (x == 0 || x == 7 || x == 8 || x == 15) continue;
            GameObject& tile = scene.CreateGameObject("Tile");
            tile.transform().SetPosition({x - 7.5f, y - 3.5f, 0});
            AddSprite(tile, "tile", 0);
            tile.AddComponent<AnimatableGridPiece>();
        }

    GameObject& hearts = scene.CreateGameObject("Hearts");
    hearts.transform().SetPosition({0, tuning.heartRowY, 0});
    auto& heartContainer = hearts.AddComponent<HeartContainer>();
    // The hearts hang on a container of their own, while the minus and plus buttons hang on the
    // outer object. The row of hearts can so be moved or hidden without its buttons.
    GameObject& row = scene.CreateGameObject("Container", &hearts.transform());
    heartContainer.container = &row;
    for (int i = 0; i < 5; ++i) {
        GameObject& heart = scene.CreateGameObject("Heart", &row.transform());
        heart.tag = "Heart";
        // Five hearts, one unit apart and centred: i - 2 runs from -2 to 2. The renderers are
        // stored from left to right, so the index in the list is the place in the row.
        heart.transform().SetLocalPosition({i - 2.0f, 0, 0});
        heartContainer.heartSpriteRenderers.emplace_back(&AddSprite(heart, "heart_full", 40));
    }
    const SandboxSettings& editor = SandboxSettings::Shipped(content.assetDir);
    // The prompts are added after the buttons they belong to, so these two calls must stay in this
    // order.
    AddHeartButtons(scene, heartContainer, content, editor);
    InputPromptLayout::AddHeartPrompts(scene, heartContainer, content.assetDir);
    AddGridLines(scene, editor);

    GameObject& audio = scene.CreateGameObject("AudioManager");
    auto& audioManager = audio.AddComponent<AudioManager>();
    audioManager.audioMixer = &Mixer();
    audioManager.clips = content.sounds.clips();
    // Each pass adds another source to the same object, and the list holds them in that order. The
    // music's source is added after the loop and kept apart, so an effect cannot take it.
    for (int i = 0; i < tuning.effectChannels; ++i) {
        auto& channel = audio.AddComponent<Engine::AudioSource>();
        channel.mixer = &Mixer();
        audioManager.audioSources.emplace_back(&channel);
    }
    auto& music = audio.AddComponent<Engine::AudioSource>();
    music.mixer = &Mixer();
    music.outputAudioMixerGroup = "Music";
    music.loop = true;
    // The music starts silent even though it is played right away. Whoever raises the volume finds
    // it already running.
    music.volume = 0.0f;
    // The settings name a clip, and the clip itself is found by comparing names. Both tests are
    // needed before front() can be read. If no clip has the name, music.clip stays empty and the
    // music is not started.
    if (const AudioSourceSettings* m = content.sounds.Find("Music"); m && !m->audioClips.empty())
        for (auto& clip : content.sounds.clips())
            if (clip->name == m->audioClips.front()) music.clip = clip;
    audioManager.gameMusic = &music;
    if (music.clip) music.Play();

    // Needs no result from here: the UI is reached through its static instance. On a reload it
    // returns at once, and the old UI meets the new scene's objects.
    BuildUI(scene, content);

    // This object is awake, so a component wakes the moment it is added and gets its fields on the
    // lines after that. Code that runs on waking cannot use those fields yet.
    GameObject& systems = scene.CreateGameObject("Systems");
    auto& builder = systems.AddComponent<LevelGameBuilder>();
    builder.levelEditorFactory = &content.catalogue;
    auto& movement = systems.AddComponent<MovementManager>();
    // The rules get their input as a callback, so MovementManager need not know the input manager.
    // The hold below and showMoves follow the same pattern.
    movement.directions = &InputManager::OnMove;
    // A best solution playing itself back has the board; the player's turns wait for it.
    movement.directionsHeld = &SolutionReplay::IsRunning;
    // Captures a reference that can be tested, because the callback may outlive the row of hearts.
    // After the hearts are gone it does nothing.
    movement.showMoves = [hearts = Engine::Ref<HeartContainer>(&heartContainer)](int moves) {
        if (hearts) hearts->SetMoveSprites(moves);
    };
    movement.movementSettings = content.characterSettings;
    auto& undo = systems.AddComponent<UndoManager>();
    undo.movementManager = &movement;
    // Movement and undo point to each other. The first had to exist before the second could be
    // linked, so this half comes afterwards.
    movement.undoManager = &undo;
    auto& replay = systems.AddComponent<ReplayManager>();
    replay.movementManager = &movement;
    auto& redo = systems.AddComponent<RedoManager>();
    redo.movementManager = &movement;
    // Redo needs both: movement to make the turn again and undo for the turns that were taken
    // back. Hints and records in turn are linked to redo, which is why they follow it.
    redo.undoManager = &undo;

    redo.restoreTimeScale = content.aids.restoreTimeScale;
    auto& hints = systems.AddComponent<HintService>();
    hints.redoManager = &redo;
    auto& records = systems.AddComponent<RecordKeeper>();
    records.redoManager = &redo;
    records.shortestMoves = content.shortestMoves;
    systems.AddComponent<PlayerAidsInput>();
    systems.AddComponent<EditorHistoryInput>();
    systems.AddComponent<PlayTestSolution>();
    auto& solutionReplay = systems.AddComponent<SolutionReplay>();
    solutionReplay.movementManager = &movement;
    solutionReplay.leadTime = content.aids.replayLeadTime;
    solutionReplay.promptTime = content.aids.replayPromptTime;
    solutionReplay.endTime = content.aids.replayEndTime;
    // Distance, scale and colours are those of the hint's arrow, so a replay shows a move just as
    // a hint does. Changing them in the settings changes both.
    solutionReplay.arrowDistance = content.aids.hintArrowDistance;
    solutionReplay.arrowScale = content.aids.hintArrowScale;
    solutionReplay.leftColor = content.aids.hintArrowColorLeft;
    solutionReplay.rightColor = content.aids.hintArrowColorRight;
    // Two arrows, because both characters may need one at the same moment. Side 0 is the left one,
    // and only the renderer is switched off, so the arrow can be shown without waking an object.
    for (int side = 0; side < 2; ++side) {
        GameObject& arrow =
            scene.CreateGameObject(side == 0 ? "ReplayArrowLeft" : "ReplayArrowRight");
        auto& sprite = AddSprite(arrow, "hint_arrow", 45);
        sprite.SetEnabled(false);
        (side == 0 ? solutionReplay.leftArrow : solutionReplay.rightArrow) = &sprite;
    }
    GameObject& captionObject = scene.CreateGameObject("ReplayCaption");
    // The same height, size and colour as the board's message further down: the two share one
    // place in the scene.
    captionObject.transform().SetPosition({0, content.aids.hintMessageY, 0});
    auto& caption = captionObject.AddComponent<Engine::TextMesh>();
    caption.fontSize = content.aids.hintMessageFontSize;
    caption.color = content.aids.hintMessageColor;
    caption.sortingOrder = 60;
    caption.SetEnabled(false);
    solutionReplay.caption = &caption;

    // The hint: an arrow beside a character, or the board's line when no way is left.
    GameObject& hint = scene.CreateGameObject("Hint");
    auto& hintArrow = hint.AddComponent<HintArrow>();
    hintArrow.movementManager = &movement;
    // The sprite is a child, so the arrow can be moved and scaled while the object with the hint's
    // component stays where it is.
    GameObject& arrowObject = scene.CreateGameObject("HintArrowSprite", &hint.transform());
    hintArrow.arrow = &AddSprite(arrowObject, "hint_arrow", 45);
    hintArrow.arrow->SetEnabled(false);
    hintArrow.distance = content.aids.hintArrowDistance;
    hintArrow.scale = content.aids.hintArrowScale;
    hintArrow.pulseTime = content.aids.hintPulseTime;
    hintArrow.leftColor = content.aids.hintArrowColorLeft;
    hintArrow.rightColor = content.aids.hintArrowColorRight;
    // These message components sit on the hint's object but bring only their words and times. The
    // text they appear in is the board's message, built below.
    auto& outOfMoves = hint.AddComponent<OutOfMovesPulse>();
    outOfMoves.pulseTime = content.aids.outOfMovesPulseTime;
    outOfMoves.line = content.aids.outOfMovesText;
    outOfMoves.keysLine = content.aids.outOfMovesKeysText;
    auto& playTestSolved = hint.AddComponent<PlayTestSolved>();
    // Uses the pulse time of the out of moves message, so both kinds of message beat alike.
    playTestSolved.pulseTime = content.aids.outOfMovesPulseTime;
    playTestSolved.solvedText = content.aids.playTestSolvedText;
    playTestSolved.solvedOneText = content.aids.playTestSolvedOneText;
    playTestSolved.backKeysText = content.aids.playTestBackKeysText;
    playTestSolved.backText = content.aids.playTestBackText;
    hint.AddComponent<OpeningNotice>().line = content.aids.notReadyText;
    // What the player must be told: out of moves, a solve while play-testing, a failed save.
    GameObject& boardMessageObject = scene.CreateGameObject("BoardMessage");
    boardMessageObject.transform().SetPosition({0, content.aids.hintMessageY, 0});
    auto& boardText = boardMessageObject.AddComponent<Engine::TextMesh>();
    boardText.fontSize = content.aids.hintMessageFontSize;
    boardText.color = content.aids.hintMessageColor;
    boardText.sortingOrder = 60;
    boardText.SetEnabled(false);
    // The component is on the text's own object, so that object stays active and only the text is
    // switched off until there is something to say.
    auto& boardMessage = boardMessageObject.AddComponent<BoardMessage>();
    boardMessage.text = &boardText;
    boardMessage.color = content.aids.hintMessageColor;
    AddVerdictAndMessage(scene, content);
    SeedCaption::Add(scene, content);

    // Uses Systems for its logic, so it comes after that object is made, and before the director,
    // which needs the manager it returns.
    SandboxManager& sandbox = AddEditor(scene, systems, content, editor);

    auto& debugger = systems.AddComponent<Debugger>();
    // Added last, since its fields name the parts made above. It has woken before they are set, so
    // it can use them only once Build has returned or at least passed these lines.
    auto& director = systems.AddComponent<Director>();
    director.debugger = &debugger;
    director.levelBuilder = &builder;
    director.levelChoice.levels = content.levels;
    director.levelChoice.levelErrors = content.levelErrors;
    // Without a custom level the two fields keep their defaults and the director chooses from the
    // content's levels. The flag and the level are always set together.
    if (customLevel) {
        director.levelChoice.customLevel = true;
        director.levelChoice.customGameLevel = customLevel;
    }
    director.movementManager = &movement;
    director.heartContainer = &heartContainer;
    director.replayManager = &replay;
    director.undoManager = &undo;
    director.sandboxManager = &sandbox;
    director.redoManager = &redo;
    // The driver gets its host as a field, unlike the board, the services and the menus, whose
    // hosts are static and were installed at the start of Build.
    director.host = &GameDirectorHost::Shared();
    // A pointer into the content, not a copy, so later changes to those settings would be seen
    // here.
    director.endless = &content.endless;
    director.opening = content.sounds.Find("LevelOpen");
    director.closing = content.sounds.Find("LevelClose");
}

void GameScene::StartInEditor(const std::optional<GameLevel>& level) {
    Director::gameMode = GameMode::SandboxEdit;
    // Without a level the flag is set to false rather than left alone, so a mode from an earlier
    // session does not carry over.
    SandboxManager::SetReversed(level && level->reversed);
    // Only a given level can bring a solution to note. Without one the history is left as it is.
    if (level) EditorHistory::NoteSolution(*level);
    // The mode and the flag above are static and can be set without a scene, but the level needs a
    // director to hold it. An empty level is passed on too and clears the one held before.
    if (Director::instance) Director::instance->editingGameLevel = level;
}

}  // namespace Zentrel
