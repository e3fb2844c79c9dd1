/*
 * Labels one icon button at a time with a text looked up by the button's object name. Build loads
 * the texts and timings and copies the strip's look, Start makes the hidden strip from them, and
 * LateUpdate then picks a target each frame, finds its text and places the strip beside it. Target
 * depends on the input device and keeps its two timers between frames, so it has to run every
 * frame, even when no label results.
 */
#include "game/sandbox/ButtonLabel.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/Palette.h"
#include "engine/ui/EventSystem.h"
#include "game/flow/GameContent.h"
#include "game/input/InputContext.h"
#include "game/input/InputState.h"
#include "game/menus/ComponentButton.h"
#include "game/menus/LayerMenu.h"
#include "game/menus/UIManager.h"
#include "game/sandbox/LayerSandbox.h"
#include "game/sandbox/OwnLevelsPage.h"
#include "game/state/PlayState.h"
#include "game/utils/TuningReader.h"

using Engine::Vec2;

namespace Zentrel {

ButtonLabel::Tuning ButtonLabel::Tuning::Load(const std::filesystem::path& file,
                                              const std::filesystem::path& paletteFile) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file.string() + ": cannot be read");
    // With exceptions off, malformed JSON comes back as a discarded value, so it ends in the same
    // error, naming the file, as JSON whose top level is not an object.
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object())
        throw std::runtime_error(file.string() + ": must be a JSON object");
    const Engine::Palette palette = Engine::Palette::Load(paletteFile);
    const TuningReader r(j, palette, file.string());
    Tuning t;
    r.Get("delay", t.delay);
    r.Get("keyShowTime", t.keyShowTime);
    r.Get("gap", t.gap);
    r.Get("padding", t.padding);
    r.Get("letterWidth", t.letterWidth);
    r.Get("texts", t.texts);
    return t;
}

ButtonLabel& ButtonLabel::Build(Engine::Scene& scene, Engine::GameObject& canvas,
                                const GameContent& content) {
    Engine::GameObject& g = scene.CreateGameObject("ButtonLabel", &canvas.transform());
    auto& label = g.AddComponent<ButtonLabel>();
    label.tuning = Tuning::Load(content.assetDir / "tuning" / "labels.json",
                                content.assetDir / "art" / "palette.json");
    // Start reads the size, font size and colour once, when it makes the strip, so they have to be
    // set before it runs.
    label.size = content.aids.recordLineSize;
    label.fontSize = static_cast<float>(content.aids.recordLineFontSize);
    label.color = content.aids.recordLineColor;
    return label;
}

void ButtonLabel::Start() {
    if (strip) return;
    Engine::Scene& scene = gameObject().scene();
    Engine::GameObject& stripObject = scene.CreateGameObject("LabelStrip", &transform());
    auto& rect = stripObject.AddComponent<Engine::RectTransform>();
    // Anchored to the canvas's lower left corner, so PlaceUnder can set a position counted from 0,
    // 0 there.
    rect.anchorMin = rect.anchorMax = {0, 0};
    rect.sizeDelta = size;
    auto& backing = stripObject.AddComponent<Engine::Image>();
    backing.sprite = "menu_panel";
    backing.type = Engine::Image::Type::Sliced;
    backing.color = {1, 1, 1, 1};
    // The strip must not take the pointer: lying over a button, it would become the hovered
    // component itself and end the hover that shows it.
    backing.raycastTarget = false;
    Engine::GameObject& textObject = scene.CreateGameObject("Text", &stripObject.transform());
    auto& textRect = textObject.AddComponent<Engine::RectTransform>();
    // Stretched over the whole strip, the text follows each new width that PlaceUnder sets.
    textRect.anchorMin = {0, 0};
    textRect.anchorMax = {1, 1};
    textRect.sizeDelta = {0, 0};
    auto& label = textObject.AddComponent<Engine::UIText>();
    label.fontSize = fontSize;
    label.color = color;
    strip = &rect;
    text = &label;
    stripObject.SetActive(false);
}

std::string ButtonLabel::Shown() const {
    return strip && text && strip->gameObject().activeSelf() ? text->text : std::string();
}

// The result points into tuning.texts and holds only as long as that entry does. A button without
// an entry gives null and so stays without a label.
const std::string* ButtonLabel::TextOf(const ComponentButton* button) const {
    if (!button) return nullptr;
    auto it = tuning.texts.find(button->gameObject().name);
    return it == tuning.texts.end() ? nullptr : &it->second;
}

// The open "My levels" page lies over the editor's buttons: one under it is not named.
bool ButtonLabel::CoveredByOwnLevels(const ComponentButton& button) {
    const OwnLevelsPage* page = OwnLevelsPage::instance.Get();
    if (!page || !page->IsOpen() || !page->panel) return false;
    // Walks up the parents: a button on the page's own panel is not covered and keeps its label.
    for (const Engine::Transform* t = &button.transform(); t; t = t->parent())
        if (t == &page->panel->transform()) return false;
    return true;
}

ComponentButton* ButtonLabel::Target() {
    const float now = Engine::Time::realtimeSinceStartup();
    const InputDevice device = InputState::currentInputDevice;
    const bool pointer = device == InputDevice::Mouse || device == InputDevice::Touch;
    // The editor's piece as keys or a pad choose it; the first, chosen for the player when the
    // editor opens, and one clicked, take no label this way.
    ComponentButton* chosen =
        PlayState::mode == GameMode::SandboxEdit ? LayerSandbox::selectedButton().Get() : nullptr;
    // Followed on every device, before any branch returns, so a piece clicked with the mouse is
    // already known when the player turns to the keys and does not pass for a new choice.
    if (chosen != chosen_.Get()) {
        // The far past makes the keyShowTime test below fail at once. A piece chosen with keys at
        // 20 s is labelled until 21.5 s with a keyShowTime of 1.5.
        chosenSince_ = chosen_ && !pointer ? now : -1e9f;
        chosen_ = chosen;
    }
    if (device == InputDevice::Mouse) {
        // The pointer's button, once it has rested there a moment.
        Engine::Component* under = Engine::EventSystem::Get().hovered();
        // A change of hovered component, to none as well, restarts the rest time: with a delay of
        // 0.5, a pointer that arrives at 10 s brings the label at 10.5 s.
        if (under != hovered_.Get()) {
            hovered_ = under;
            hoveredSince_ = now;
        }
        auto* button = dynamic_cast<ComponentButton*>(under);
        if (button && CoveredByOwnLevels(*button)) return nullptr;
        return button && now - hoveredSince_ >= tuning.delay ? button : nullptr;
    }
    // Forgetting the hover here makes the pointer wait out the full delay again when the player
    // returns to the mouse.
    hovered_ = nullptr;
    if (device == InputDevice::Touch) return nullptr;
    // Keys and pads: the menu's lit button while the menu is open, else the editor's piece just
    // chosen.
    if (InputContextState::current == InputContext::UIContext)
        return UIManager::isMenuMoving ? nullptr : LayerMenu::selectedButton.Get();
    return chosen && now - chosenSince_ < tuning.keyShowTime ? chosen : nullptr;
}

void ButtonLabel::PlaceUnder(const ComponentButton& button, const std::string& label) {
    const Engine::RectTransform* rect = button.rectTransform.Get();
    const Engine::Canvas* canvas = strip->canvas();
    if (!rect || !canvas || !rect->canvas()) return;
    // The button as drawn, in this canvas's units.
    const Vec2 units = rect->canvas()->size();
    const auto r = rect->RectIn(units);
    const auto m = rect->LocalToCanvas(units);
    // Converts between canvases of different scale: with factors 2 for the button's and 1 for the
    // strip's, a length of 10 becomes 20.
    const float k = rect->canvas()->scaleFactor() / canvas->scaleFactor();
    // Takes the bounds of all four corners, because two opposite ones do not bound a rotated
    // button. The start values lie outside any real canvas, so the first corner replaces them.
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    for (Vec2 c : {r.min, r.max, Vec2{r.min.x, r.max.y}, Vec2{r.max.x, r.min.y}}) {
        const Vec2 p = m.Apply(c) * k;
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        bottom = std::min(bottom, p.y);
        top = std::max(top, p.y);
    }
    const Vec2 room = canvas->size();
    // An estimate, not a measurement: 10 letters at font size 16, with 0.6 a letter and a padding
    // of 28, give 96 + 56 = 152.
    const float width =
        static_cast<float>(label.size()) * text->fontSize * tuning.letterWidth + 2 * tuning.padding;
    const float height = size.y;
    strip->sizeDelta = {width, height};
    const Vec2 centre{(left + right) / 2, (bottom + top) / 2};
    Vec2 at{centre.x, bottom - tuning.gap - height / 2};
    // Flips above the button when the strip would cross the lower edge: a button bottom at 40, a
    // gap of 10 and a height of 44 put the centre at 8 and the strip's foot at -14.
    if (at.y - height / 2 < 0) at.y = top + tuning.gap + height / 2;
    // The columns at the screen's sides (the editor's panel and side buttons) take their labels
    // beside them, towards the middle, where they cover no other button of the column.
    const bool column = centre.y > room.y * 0.15f && centre.y < room.y * 0.85f;
    if (column && centre.x < room.x * 0.15f) at = {right + tuning.gap + width / 2, centre.y};
    if (column && centre.x > room.x * 0.85f) at = {left - tuning.gap - width / 2, centre.y};
    // std::clamp needs its lower limit no greater than its upper one. A strip 900 wide on a canvas
    // of 800 gets half = 400, both limits meet at 400 and it stands centred.
    const float half = std::min(width / 2, room.x / 2);
    strip->anchoredPosition = {std::clamp(at.x, half, room.x - half),
                               std::clamp(at.y, height / 2, room.y - height / 2)};
}

void ButtonLabel::LateUpdate() {
    if (!strip || !text) return;
    ComponentButton* target = Target();
    const std::string* label = TextOf(target);
    // A button scaled away or hidden keeps no label.
    const Engine::Transform* drawn =
        target && target->rectTransform ? &target->rectTransform->transform() : nullptr;
    const bool show = label && drawn && target->gameObject().activeInHierarchy() &&
                      std::fabs(drawn->lossyScale().x) > 0.05f;
    // Text and place are set before the strip is switched on, so it does not appear with the
    // previous button's label.
    if (show) {
        text->text = *label;
        PlaceUnder(*target, *label);
    }
    if (strip->gameObject().activeSelf() != show) strip->gameObject().SetActive(show);
}

}  // namespace Zentrel
