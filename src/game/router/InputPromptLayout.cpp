/*
 * Creates the scene objects for the input prompts, a picture with a text label beneath it in the
 * hierarchy, and hands pointers to them to the objects that will drive them. Canvas prompts pass
 * through AddImagePrompt, with AddButtonPrompt and AddInnerPrompt choosing the parent and
 * position; the heart prompts are built from world sprites instead. Build comes first, since it
 * creates the device interface that AddAreaPrompts later fills in. Prompts are left inactive at
 * the end of their construction, and a missing button or layer leaves its prompt out.
 */
#include "game/router/InputPromptLayout.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Image.h"
#include "engine/render/RectTransform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/UIText.h"
#include "game/input/AreaEntity.h"
#include "game/input/InputDeviceInterface.h"
#include "game/input/InputPromptSettings.h"
#include "game/menus/GameButtonMenu.h"
#include "game/menus/GameButtonReplay.h"
#include "game/menus/GameButtonUndo.h"
#include "game/menus/LayerMenu.h"
#include "game/menus/UIManager.h"
#include "game/presentation/HeartContainer.h"
#include "game/sandbox/LayerSandbox.h"

using Engine::GameObject;
using Engine::Vec2;

namespace Zentrel {

namespace {

// A prompt on the canvas under `parent`, anchored at `anchor` of it, asleep until a device has a
// picture for it. `alpha` 0 for a prompt whose button starts hidden.
InputPromptImage& AddImagePrompt(Engine::Scene& scene, GameObject& parent, const std::string& name,
                                 Vec2 anchor, Vec2 position, Vec2 size, float alpha,
                                 const InputPromptSettings& s) {
    GameObject& g = scene.CreateGameObject(name, &parent.transform());
    auto& rect = g.AddComponent<Engine::RectTransform>();
    rect.anchorMin = rect.anchorMax = anchor;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    auto& image = g.AddComponent<Engine::Image>();
    image.color = {1, 1, 1, alpha};
    image.preserveAspect = true;
    // The picture and its icon are decoration: only the button itself should receive the pointer.
    image.raycastTarget = false;
    GameObject& labelObject = scene.CreateGameObject("Label", &g.transform());
    auto& labelRect = labelObject.AddComponent<Engine::RectTransform>();
    // Anchors at opposite corners with a zero size delta give the label the prompt's own size; the
    // offset then shifts it without resizing it.
    labelRect.anchorMin = {0, 0};
    labelRect.anchorMax = {1, 1};
    labelRect.sizeDelta = {0, 0};
    labelRect.anchoredPosition = s.labelOffset;
    auto& label = labelObject.AddComponent<Engine::UIText>();
    label.fontSize = s.labelFontSize;
    // The label takes the picture's starting alpha, so a prompt that starts faded out shows no
    // stray text.
    label.color = s.labelColor.WithAlpha(alpha);
    label.bold = true;
    auto& prompt = g.AddComponent<InputPromptImage>();
    prompt.rectTransform = &rect;
    prompt.image = &image;
    prompt.label = &label;
    // Points into the settings rather than copying, so the settings must outlive the prompt.
    prompt.keyCaps = &s.keyCaps;
    // Deactivated only after the parts are wired, so whoever activates the prompt finds it
    // complete.
    g.SetActive(false);
    return prompt;
}

// A prompt beside a button of the canvas, under the same parent and anchors; the button fades it
// when it shrinks away. Null when there is no button.
InputPromptImage* AddButtonPrompt(Engine::Scene& scene, ComponentButton* button,
                                  const std::string& name, Vec2 offset, float alpha,
                                  const InputPromptSettings& s) {
    // The position is read from the button's rect and the prompt becomes its sibling, so a button
    // lacking either a rect or a parent gets none.
    if (!button || !button->rectTransform || !button->transform().parent()) return nullptr;
    const Engine::RectTransform& rect = *button->rectTransform;
    GameObject& parent = button->transform().parent()->gameObject();
    // Only anchorMin is passed on and serves as both anchors, which matches a button anchored at a
    // point. A button at (100, -50) with an offset of (0, -40) puts its prompt at (100, -90).
    InputPromptImage& prompt = AddImagePrompt(scene, parent, name, rect.anchorMin,
                                              rect.anchoredPosition + offset, s.size, alpha, s);
    // The link runs both ways: the prompt knows the button's image, and the button knows the
    // prompt it has to fade.
    prompt.connectedItem = button->gameObject().GetComponent<Engine::Image>();
    button->prompt = &prompt;
    return &prompt;
}

// A prompt that stands inside a button's object, so that it scales away with it (the aids'
// buttons, which shrink whole).
InputPromptImage* AddInnerPrompt(Engine::Scene& scene, const char* object, const std::string& name,
                                 const InputPromptSettings& s) {
    // Looked up by name, so the aids' buttons must already be in the scene when Build runs. Unlike
    // AddButtonPrompt, this sets no link on the button, because the parent's scale already carries
    // the prompt along.
    GameObject* holder = scene.Find(object);
    if (!holder) return nullptr;
    return &AddImagePrompt(scene, *holder, name, {0.5f, 0.5f}, s.topButtonOffset, s.size, 1, s);
}

}  // namespace

InputDeviceInterface& InputPromptLayout::Build(Engine::Scene& scene, GameObject& ui,
                                               UIManager& manager,
                                               const std::filesystem::path& assetDir) {
    const InputPromptSettings& s = InputPromptSettings::Shipped(assetDir);
    auto& prompts = ui.AddComponent<InputDeviceInterface>();
    if (LayerMenu* menu = manager.menuLayer.Get()) {
        prompts.menuPrompt =
            AddButtonPrompt(scene, menu->menuButton.Get(), "MenuPrompt", s.menuOffset, 1, s);
        prompts.undoPrompt =
            AddButtonPrompt(scene, menu->undoButton.Get(), "UndoPrompt", s.topButtonOffset, 1, s);
        prompts.replayPrompt = AddButtonPrompt(scene, menu->replayButton.Get(), "RestartPrompt",
                                               s.topButtonOffset, 1, s);
    }
    prompts.redoPrompt = AddInnerPrompt(scene, "RedoButton", "RedoPrompt", s);
    prompts.hintPrompt = AddInnerPrompt(scene, "HintButton", "HintPrompt", s);
    if (LayerSandbox* editor = manager.sandboxLayer.Get()) {
        // The side buttons start shrunk away, and so do their prompts.
        auto side = [&](size_t index, const char* name) -> InputPromptImage* {
            // The size check comes before the indexing, so a shorter button list yields a null
            // prompt instead of a read past its end.
            return editor->sideButtons.size() > index
                       ? AddButtonPrompt(scene, editor->sideButtons[index].Get(), name,
                                         s.sideButtonOffset, 0, s)
                       : nullptr;
        };
        prompts.myLevelsPrompt = side(LayerSandbox::kMyLevelsButton, "MyLevelsPrompt");
        prompts.copyCodePrompt = side(LayerSandbox::kCopyCodeButton, "CopyCodePrompt");
        prompts.cleanPrompt = side(LayerSandbox::kCleanButton, "CleanPrompt");
        prompts.pasteCodePrompt = side(LayerSandbox::kPasteCodeButton, "PasteCodePrompt");
        prompts.editorUndoPrompt = side(LayerSandbox::kUndoButton, "EditorUndoPrompt");
        prompts.editorRedoPrompt = side(LayerSandbox::kRedoButton, "EditorRedoPrompt");
        // This button comes from its own accessor, not from the indexed list, but starts at alpha
        // 0 like the side ones.
        prompts.playPausePrompt = AddButtonPrompt(scene, editor->PlayPauseButton(),
                                                  "PlayPausePrompt", s.sideButtonOffset, 0, s);
    }
    manager.inputDeviceInterface = &prompts;
    return prompts;
}

void InputPromptLayout::AddHeartPrompts(Engine::Scene& scene, HeartContainer& hearts,
                                        const std::filesystem::path& assetDir) {
    const InputPromptSettings& s = InputPromptSettings::Shipped(assetDir);
    // One pass per heart button, minus first; a missing button skips its pass and leaves its
    // pointer in the heart row untouched.
    for (bool add : {false, true}) {
        ComponentButton* button = add ? hearts.addButton.Get() : hearts.subtractButton.Get();
        if (!button) continue;
        // Inside the button's object, which the heart row shows and hides in the editor.
        GameObject& g =
            scene.CreateGameObject(add ? "AddPrompt" : "SubtractPrompt", &button->transform());
        // The sign mirrors the two: with a distance of 0.8, minus has its prompt at x = -0.8 and
        // plus at x = 0.8.
        g.transform().SetLocalPosition(
            {add ? s.heartPromptDistance : -s.heartPromptDistance, 0, 0});
        // The label is a child, so this scale shrinks its text and offset too: at 0.5, an offset
        // of 0.2 becomes 0.1 in the button's space.
        g.transform().SetLocalScale({s.heartPromptScale, s.heartPromptScale, 1});
        auto& sprite = g.AddComponent<Engine::SpriteRenderer>();
        sprite.color = {1, 1, 1, 1};
        sprite.sortingOrder = 42;
        GameObject& labelObject = scene.CreateGameObject("Label", &g.transform());
        labelObject.transform().SetLocalPosition({s.worldLabelOffset.x, s.worldLabelOffset.y, 0});
        auto& label = labelObject.AddComponent<Engine::TextMesh>();
        label.fontSize = s.worldLabelFontSize;
        label.color = s.labelColor;
        label.bold = true;
        // One above the picture's order, so that the text is drawn over it.
        label.sortingOrder = 43;
        auto& prompt = g.AddComponent<InputPromptSprite>();
        prompt.thisTransform = &g.transform();
        prompt.spriteRenderer = &sprite;
        prompt.label = &label;
        prompt.keyCaps = &s.keyCaps;
        g.SetActive(false);
        (add ? hearts.addPrompt : hearts.subtractPrompt) = &prompt;
    }
}

void InputPromptLayout::AddAreaPrompts(Engine::Scene& scene, AreaEntity& area,
                                       InputDeviceInterface& prompts,
                                       const std::filesystem::path& assetDir) {
    const InputPromptSettings& s = InputPromptSettings::Shipped(assetDir);
    GameObject& panel = area.gameObject();
    // They ride on the panel's edges as it grows and wait hidden until it has opened.
    InputPromptImage& up = AddImagePrompt(scene, panel, "SelectUpPrompt", {0.5f, 1},
                                          {0, s.areaPromptGap}, s.size, 0, s);
    // Anchored to the bottom edge with a negative gap, mirroring the prompt above the top edge.
    InputPromptImage& down = AddImagePrompt(scene, panel, "SelectDownPrompt", {0.5f, 0},
                                            {0, -s.areaPromptGap}, s.size, 0, s);
    auto tool = [&](const char* name, float place, const std::string& icon) -> InputPromptImage& {
        // The height serves for both sides: a size of 96 by 64 gives a 64 by 64 tool prompt.
        const Vec2 square{s.size.y, s.size.y};
        // Counted from the panel's lower right corner. With a first x of 40 and a gap of 90, place
        // 0 lands at 40 and place 1 at 130.
        InputPromptImage& prompt = AddImagePrompt(
            scene, panel, name, {1, 0},
            {s.toolPromptFirst.x + place * s.toolPromptGap, s.toolPromptFirst.y}, square, 0, s);
        GameObject& iconObject = scene.CreateGameObject("Icon", &prompt.transform());
        auto& iconRect = iconObject.AddComponent<Engine::RectTransform>();
        iconRect.anchoredPosition = {-s.toolIconDistance, 0};
        iconRect.sizeDelta = s.toolIconSize;
        auto& image = iconObject.AddComponent<Engine::Image>();
        image.sprite = icon;
        image.color = s.toolIconColor.WithAlpha(0);
        image.raycastTarget = false;
        // The icon is a separate image with its own alpha, so the prompt must hold it to be able
        // to fade it too.
        prompt.companions.emplace_back(&image);
        return prompt;
    };
    InputPromptImage& brush = tool("BrushPrompt", 0, s.brushIcon);
    InputPromptImage& eraser = tool("EraserPrompt", 1, s.eraserIcon);
    // The panel and the device interface share the same four prompts: one list for fading, named
    // pointers for switching.
    area.prompts = {&up, &down, &brush, &eraser};
    prompts.selectUpPrompt = &up;
    prompts.selectDownPrompt = &down;
    prompts.brushPrompt = &brush;
    prompts.eraserPrompt = &eraser;
    // Must follow the assignments above: these prompts join an interface that already exists, and
    // they are still inactive until the current device is applied to them.
    prompts.ApplyCurrentPrompts();
}

}  // namespace Zentrel
