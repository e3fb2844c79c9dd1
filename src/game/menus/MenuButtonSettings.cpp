/*
 * Makes the settings button of the menu's top row and the page it opens. Build creates the button
 * and stores the canvas, the row and the palette's path; Start then has BuildPage put together the
 * panel, its lines, the status line and the scroll arrows, and hand them to an AreaSettings. From
 * then on the button turns its gear and tells that area to open or close, with
 * AreaSettings::menuOpened deciding which.
 */
#include "game/menus/MenuButtonSettings.h"

#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/TransformTweens.h"
#include "engine/render/Image.h"
#include "engine/render/RectTransform.h"
#include "engine/render/UIText.h"
#include "game/flow/GameContent.h"
#include "game/input/BindingOverrides.h"
#include "game/menus/AreaSettings.h"
#include "game/menus/SettingButton.h"
#include "game/utils/DebugUtils.h"

using Engine::Ease;
using Engine::GameObject;
using Engine::RectTransform;
using Engine::Vec2;

namespace Zentrel {

namespace {

RectTransform& AddRect(Engine::Scene& scene, GameObject& parent, const std::string& name,
                       Vec2 position, Vec2 size) {
    GameObject& g = scene.CreateGameObject(name, &parent.transform());
    auto& rect = g.AddComponent<RectTransform>();
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

// Anchored and pivoted at the row's left edge, half way up, so x is where the text starts,
// measured from that edge.
Engine::UIText& AddText(Engine::Scene& scene, GameObject& row, const char* name, float x,
                        float width, const SettingsTuning& t, Engine::Rgba colour) {
    RectTransform& rect = AddRect(scene, row, name, {x, 0}, {width, t.rowHeight});
    rect.anchorMin = rect.anchorMax = {0, 0.5f};
    rect.pivot = {0, 0.5f};
    auto& text = rect.gameObject().AddComponent<Engine::UIText>();
    text.fontSize = t.fontSize;
    text.color = colour;
    text.alignment = Engine::TextAnchor::MiddleLeft;
    return text;
}

// Starts at g itself and climbs, so the nearest canvas wins; null when there is none up to the
// root.
Engine::Canvas* CanvasAbove(GameObject& g) {
    for (Engine::Transform* t = &g.transform(); t; t = t->parent())
        if (auto* canvas = t->gameObject().GetComponent<Engine::Canvas>()) return canvas;
    return nullptr;
}

std::string Capitalised(std::string s) {
    // toupper takes no negative char, hence the cast to unsigned char.
    if (!s.empty()) s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
    return s;
}

}  // namespace

void MenuButtonSettings::ToggleMenu() {
    if (!areaSettings) return;
    // Read once, before the page changes, so that the gear's turn and the branch below agree.
    const bool opening = !AreaSettings::menuOpened;
    // The turn is relative, so one begun during another would start from a half-turned angle.
    // While the gear still spins, a toggle leaves it alone; the page opens or closes all the same.
    if (!visualObjects.empty() && visualObjects[0] &&
        !Engine::TransformTweens::IsTweening(visualObjects[0]->transform()))
        Engine::TransformTweens::Rotate(visualObjects[0]->transform(),
                                        {0, 0, opening ? -90.0f : 90.0f}, kSpinTime)
            ->SetEase(Ease::OutBack, 1.0f)
            .SetRelative();
    if (!opening) {
        CloseMenu();
        return;
    }
    areaSettings->OpenMenu();
}

void MenuButtonSettings::CloseMenu() {
    if (areaSettings && AreaSettings::menuOpened) areaSettings->CloseMenu();
}

// BuildPage hands hoverColor and interactUpSFX on to the page's lines and arrows, so a change to
// either has to come before Start.
ComponentButton& MenuButtonSettings::Build(Engine::Scene& scene, GameObject& row,
                                           const MenuRowButtons::Look& look,
                                           const GameContent& content) {
    GameObject& g = scene.CreateGameObject("SettingsButton", &row.transform());
    auto& rect = g.AddComponent<RectTransform>();
    auto& b = g.AddComponent<MenuButtonSettings>();
    b.rectTransform = &rect;
    b.normalColor = look.normal;
    b.hoverColor = look.hover;
    b.disabledColor = look.disabled;
    b.interactUpSFX = content.sounds.Find("ButtonClick");
    b.paletteFile = content.assetDir / "art" / "palette.json";
    RectTransform& icon = AddRect(scene, g, "Icon", {0, 0}, {64, 64});
    auto& iconImage = icon.gameObject().AddComponent<Engine::Image>();
    iconImage.sprite = "icon_gear";
    iconImage.raycastTarget = false;
    b.visualObjects = {&icon};
    b.canvas = CanvasAbove(row);
    b.row = row.GetComponent<RectTransform>();
    return b;
}

void MenuButtonSettings::Start() {
    MenuButton::Start();
    // Built once the rest of the menu is there: the page lies over the level select, and the
    // element made last is the one on top, for the pointer too.
    if (!areaSettings) BuildPage();
}

void MenuButtonSettings::BuildPage() {
    // Without a canvas areaSettings stays null and ToggleMenu does nothing.
    if (!canvas) return;
    Engine::Scene& scene = gameObject().scene();
    SettingsTuning t;
    // When Load throws, t has not been assigned, so the page is still built, with the default
    // tuning.
    try {
        t = SettingsTuning::Load(SettingsTuning::DefaultFile(), paletteFile);
    } catch (const std::exception& e) {
        Halvek::Utils::DebugUtils::LogError(std::string("the settings page: ") + e.what());
    }
    // Hangs from the middle of the canvas's top edge and grows downwards; its height starts at 0.
    RectTransform& panel =
        AddRect(scene, canvas->gameObject(), "SettingsPanel", {0, 0}, {t.panelWidth, 0});
    panel.anchorMin = panel.anchorMax = {0.5f, 1};
    panel.pivot = {0.5f, 1};
    auto& panelImage = panel.gameObject().AddComponent<Engine::Image>();
    panelImage.sprite = "menu_panel";
    panelImage.type = Engine::Image::Type::Sliced;
    panelImage.color = {1, 1, 1, 1};
    auto& area = panel.gameObject().AddComponent<AreaSettings>();
    area.settingsMenu = &panel;
    area.settingsButton = this;
    area.menuBar = row;
    area.tuning = t;

    // The options, the actions with their key and pad button, and the reset line.
    struct Line {
        std::string setting, object, label;
    };
    std::vector<Line> lines{{"palette", "SettingPalette", t.Text("palette")},
                            {"motion", "SettingMotion", t.Text("motion")},
                            {"scale", "SettingScale", t.Text("scale")}};
    // An action named jump becomes the setting rebind:jump on the object RebindJump.
    for (const auto& entry : BindingOverrides::table().entries)
        lines.push_back({"rebind:" + entry.name, "Rebind" + Capitalised(entry.name), entry.label});
    lines.push_back({"rebind:reset", "RebindReset", t.Text("reset")});

    const float width = t.panelWidth - 2 * t.padding;
    const float pitch = t.rowHeight + t.rowGap;
    // Lines run down from the panel's top edge in the order of the list. With padding 10,
    // rowHeight 40 and rowGap 5 the pitch is 45 and the offsets are -30, -75, -120.
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        RectTransform& r =
            AddRect(scene, panel.gameObject(), line.object,
                    {0, -t.padding - t.rowHeight / 2 - static_cast<float>(i) * pitch},
                    {width, t.rowHeight});
        r.anchorMin = r.anchorMax = {0.5f, 1};
        auto& backing = r.gameObject().AddComponent<Engine::Image>();
        backing.sprite = "settings_row";
        backing.type = Engine::Image::Type::Sliced;
        auto& s = r.gameObject().AddComponent<SettingButton>();
        s.setting = line.setting;
        s.area = &area;
        s.rectTransform = &r;
        s.visualObjects = {&r};
        s.normalColor = t.rowColor;
        s.hoverColor = {hoverColor.r, hoverColor.g, hoverColor.b, 0.3f};
        s.disabledColor = t.rowColor;
        s.interactUpSFX = interactUpSFX;
        backing.color = t.rowColor;
        // Each column ends where the next begins: with labelX 20, keyX 200, padX 300 and a width
        // of 400 the label, key and pad texts are 180, 100 and 100 wide.
        s.label =
            &AddText(scene, r.gameObject(), "Label", t.labelX, t.keyX - t.labelX, t, t.textColor);
        // There are three kinds of line: an action has a key and a pad text, an option has one
        // value text, and the reset line, which shares the rebind: prefix, has only its label.
        const bool key = !s.IsOption() && line.setting != "rebind:reset";
        if (key) {
            s.value =
                &AddText(scene, r.gameObject(), "Key", t.keyX, t.padX - t.keyX, t, t.valueColor);
            s.padValue =
                &AddText(scene, r.gameObject(), "Pad", t.padX, width - t.padX, t, t.valueColor);
        } else if (s.IsOption()) {
            s.value = &AddText(scene, r.gameObject(), "Value", t.valueX, width - t.valueX, t,
                               t.valueColor);
        }
        s.label->text = line.label;
        area.rows.emplace_back(&s);
    }
    // Narrower than the lines by a square arrow and a gap at each end: a width of 400 with
    // statusHeight 30 and rowGap 5 leaves 330.
    RectTransform& statusRect = AddRect(scene, panel.gameObject(), "Status", {0, t.padding},
                                        {width - 2 * (t.statusHeight + t.rowGap), t.statusHeight});
    statusRect.anchorMin = statusRect.anchorMax = {0.5f, 0};
    statusRect.pivot = {0.5f, 0};
    auto& status = statusRect.gameObject().AddComponent<Engine::UIText>();
    status.fontSize = t.statusFontSize;
    status.color = t.statusColor;
    area.status = &status;
    // The arrows at the ends of the status line, for lines cut off above and below.
    for (const bool above : {true, false}) {
        // The up arrow sits in the panel's bottom left corner and the down arrow in the bottom
        // right, both set in by padding.
        RectTransform& r =
            AddRect(scene, panel.gameObject(), above ? "SettingsMoreAbove" : "SettingsMoreBelow",
                    {above ? t.padding : -t.padding, t.padding}, {t.statusHeight, t.statusHeight});
        r.anchorMin = r.anchorMax = {above ? 0.0f : 1.0f, 0};
        r.pivot = {above ? 0.0f : 1.0f, 0};
        auto& backing = r.gameObject().AddComponent<Engine::Image>();
        backing.sprite = "settings_row";
        backing.type = Engine::Image::Type::Sliced;
        backing.color = t.rowColor;
        auto& arrow = r.gameObject().AddComponent<SettingButton>();
        arrow.setting = above ? "scroll:up" : "scroll:down";
        arrow.area = &area;
        arrow.rectTransform = &r;
        arrow.visualObjects = {&r};
        arrow.normalColor = arrow.disabledColor = t.rowColor;
        arrow.hoverColor = {hoverColor.r, hoverColor.g, hoverColor.b, 0.3f};
        arrow.interactUpSFX = interactUpSFX;
        RectTransform& textRect =
            AddRect(scene, r.gameObject(), "Arrow", {0, 0}, {t.statusHeight, t.statusHeight});
        auto& text = textRect.gameObject().AddComponent<Engine::UIText>();
        text.text = above ? "\u25B2" : "\u25BC";
        text.fontSize = t.statusFontSize;
        text.color = t.valueColor;
        r.gameObject().SetActive(false);
        (above ? area.moreAbove : area.moreBelow) = &arrow;
    }
    // Comes once the lines, status and arrows are in place, and before areaSettings is set, which
    // is what lets ToggleMenu act and keeps Start from building a second page.
    area.SetClosed();
    areaSettings = &area;
}

}  // namespace Zentrel
