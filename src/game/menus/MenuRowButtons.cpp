/*
 * Builds the buttons of the menu's top row, chosen by name. Find maps the name to a builder; the
 * builder creates the button under the row, hangs the icon's pictures on it as children and lists
 * them in visualObjects. The order of that list matters, since a button may address its parts by
 * index, as the sound button does. The achievements builder also makes a panel with one tile per
 * catalogue entry, and for that the row must already stand below a canvas.
 */
#include "game/menus/MenuRowButtons.h"

#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/RectTransform.h"
#include "game/flow/GameContent.h"
#include "game/menus/AchButtonAchievement.h"
#include "game/menus/AreaAchievement.h"
#include "game/menus/MenuButtonAchievements.h"
#include "game/menus/MenuButtonClose.h"
#include "game/menus/MenuButtonDaily.h"
#include "game/menus/MenuButtonDiscord.h"
#include "game/menus/MenuButtonEndless.h"
#include "game/menus/MenuButtonFullScreen.h"
#include "game/menus/MenuButtonGrid.h"
#include "game/menus/MenuButtonMusic.h"
#include "game/menus/MenuButtonSettings.h"
#include "game/menus/MenuButtonSound.h"
#include "game/menus/SandboxSettings.h"
#include "game/presentation/Grayscale.h"
#include "game/services/AchievementCatalogue.h"
#include "game/utils/DebugUtils.h"

using Engine::GameObject;
using Engine::RectTransform;
using Engine::Vec2;

namespace Zentrel {

namespace {

// A picture of the icon: its rectangle is the size its sprite is drawn at.
RectTransform& AddPart(Engine::Scene& scene, GameObject& parent, const std::string& name,
                       const std::string& sprite, Vec2 position, Vec2 size) {
    GameObject& g = scene.CreateGameObject(name, &parent.transform());
    auto& rect = g.AddComponent<RectTransform>();
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    auto& image = g.AddComponent<Engine::Image>();
    image.sprite = sprite;
    image.color = {1, 1, 1, 1};
    // The picture is no target for the pointer, so that it does not come between the pointer and
    // the button it lies on.
    image.raycastTarget = false;
    return rect;
}

// Makes the object with what the row's buttons share: the rectangle, the three colours and the
// click sound. The icon parts and the fields of B's own are left to the caller, which is why this
// returns B and not the base class.
template <class B>
B& AddButton(Engine::Scene& scene, GameObject& parent, const char* name,
             const MenuRowButtons::Look& look, const GameContent& content) {
    GameObject& g = scene.CreateGameObject(name, &parent.transform());
    auto& rect = g.AddComponent<RectTransform>();
    auto& button = g.AddComponent<B>();
    button.rectTransform = &rect;
    button.normalColor = look.normal;
    button.hoverColor = look.hover;
    button.disabledColor = look.disabled;
    button.interactUpSFX = content.sounds.Find("ButtonClick");
    return button;
}

// The sizes below are those of the sprites in assets/art/sprites.json; the parts' positions are
// the buttons' own.

ComponentButton& Music(Engine::Scene& scene, GameObject& row, const MenuRowButtons::Look& look,
                       const GameContent& content) {
    auto& b = AddButton<MenuButtonMusic>(scene, row, "MusicButton", look, content);
    GameObject& g = b.gameObject();
    // In drawing order: the notes and their beam, then the bar over them.
    b.visualObjects.emplace_back(
        &AddPart(scene, g, "NoteLeft", "icon_note", {-28, -2.5f}, {48, 84}));
    b.visualObjects.emplace_back(
        &AddPart(scene, g, "NoteRight", "icon_note", {24, 2.5f}, {48, 84}));
    b.visualObjects.emplace_back(&AddPart(scene, g, "Beam", "icon_beam", {8, 30.5f}, {64, 24}));
    // Both bar pictures start with no width. The outline is 16 high and the bar 8, so the outline
    // shows as a rim of 4 on either side of the bar. It must be added first, or it would cover the
    // bar.
    RectTransform& outline = AddPart(scene, g, "BarOutline", "icon_bar_outline", {0, 0}, {0, 16});
    outline.gameObject().GetComponent<Engine::Image>()->color = content.scene.menu.iconCutColor;
    b.visualObjects.emplace_back(&outline);
    b.visualObjects.emplace_back(&AddPart(scene, g, "Bar", "icon_bar", {0, 0}, {0, 8}));
    // Indices 3 and 4 are the outline and the bar, after the two notes and the beam; adding a part
    // before them would shift these numbers. Both lean by the same -40 degrees so that the rim
    // stays even, and both are sliced so that their ends keep their shape as the width changes.
    for (size_t i : {3u, 4u}) {
        b.visualObjects[i]->transform().SetLocalEulerAngles({0, 0, -40});
        b.visualObjects[i]->gameObject().GetComponent<Engine::Image>()->type =
            Engine::Image::Type::Sliced;
    }
    return b;
}

ComponentButton& Sound(Engine::Scene& scene, GameObject& row, const MenuRowButtons::Look& look,
                       const GameContent& content) {
    auto& b = AddButton<MenuButtonSound>(scene, row, "SoundButton", look, content);
    GameObject& g = b.gameObject();
    // The order is fixed by the button's class, which finds its parts by index 0 to 3. The cross
    // at x 28 lies between the two waves at 21 and 32.5, so it takes up the same place as they do.
    b.visualObjects = {&AddPart(scene, g, "Speaker", "icon_speaker", {-16, 0}, {48, 60}),
                       &AddPart(scene, g, "WaveSmall", "icon_wave_small", {21, 0}, {28, 44}),
                       &AddPart(scene, g, "WaveLarge", "icon_wave_large", {32.5f, 0}, {32, 64}),
                       &AddPart(scene, g, "Mute", "icon_mute", {28, 0}, {32, 32})};
    return b;
}

ComponentButton& FullScreen(Engine::Scene& scene, GameObject& row, const MenuRowButtons::Look& look,
                            const GameContent& content) {
    auto& b = AddButton<MenuButtonFullScreen>(scene, row, "FullScreenButton", look, content);
    const char* names[4] = {"ArrowTopLeft", "ArrowTopRight", "ArrowBottomLeft", "ArrowBottomRight"};
    // The four arrows share one sprite, size and place at first: nothing here turns them or
    // spreads them to their corners. What tells them apart is their index in the list, 0 to 3 in
    // the order of the names.
    for (const char* name : names)
        b.visualObjects.emplace_back(
            &AddPart(scene, b.gameObject(), name, "icon_corner_arrow", {0, 0}, {36, 36}));
    return b;
}

ComponentButton& Close(Engine::Scene& scene, GameObject& row, const MenuRowButtons::Look& look,
                       const GameContent& content) {
    auto& b = AddButton<MenuButtonClose>(scene, row, "CloseButton", look, content);
    b.visualObjects = {&AddPart(scene, b.gameObject(), "Icon", "icon_power", {0, 0}, {64, 64})};
    return b;
}

ComponentButton& Discord(Engine::Scene& scene, GameObject& row, const MenuRowButtons::Look& look,
                         const GameContent& content) {
    auto& b = AddButton<MenuButtonDiscord>(scene, row, "DiscordButton", look, content);
    b.url = content.scene.menu.communityLink;
    RectTransform& bubble = AddPart(scene, b.gameObject(), "Bubble", "icon_chat", {0, 0}, {76, 68});
    // The eyelid closes down from above the eyes.
    RectTransform& lid = AddPart(scene, b.gameObject(), "Eyelid", "icon_block", {0, 16}, {42, 0});
    // With the pivot on the top edge, y = 16 is where that edge stays, and height is added
    // downwards only: a height of 10 covers 16 down to 6. The lid starts at height 0, which is
    // open.
    lid.pivot = {0.5f, 1};
    lid.gameObject().GetComponent<Engine::Image>()->type = Engine::Image::Type::Sliced;
    b.visualObjects = {&bubble, &lid};
    return b;
}

// The grid button: its icon shows the style on the board; the grid lines' styles are the editor's.
ComponentButton& Grid(Engine::Scene& scene, GameObject& row, const MenuRowButtons::Look& look,
                      const GameContent& content) {
    auto& b = AddButton<MenuButtonGrid>(scene, row, "GridButton", look, content);
    const auto& styles = SandboxSettings::Shipped(content.assetDir).grid.styles;
    // Icons are copied in the order of the styles, so that grids[i] belongs to style i.
    for (const auto& style : styles) b.grids.push_back(style.icon);
    // The first style's icon is a starting picture. An empty list has no front element to read,
    // hence the test.
    b.visualObjects = {&AddPart(scene, b.gameObject(), "Icon",
                                styles.empty() ? "" : styles.front().icon, {0, 0}, {64, 64})};
    return b;
}

// The day's level and endless play: their icons show what is being played.
ComponentButton& Daily(Engine::Scene& scene, GameObject& row, const MenuRowButtons::Look& look,
                       const GameContent& content) {
    auto& b = AddButton<MenuButtonDaily>(scene, row, "DailyButton", look, content);
    // The first picture comes from the button's own icon field, so the button has to exist before
    // its part is made.
    b.visualObjects = {&AddPart(scene, b.gameObject(), "Icon", b.icon, {0, 0}, {64, 64})};
    return b;
}

ComponentButton& Endless(Engine::Scene& scene, GameObject& row, const MenuRowButtons::Look& look,
                         const GameContent& content) {
    auto& b = AddButton<MenuButtonEndless>(scene, row, "EndlessButton", look, content);
    b.visualObjects = {&AddPart(scene, b.gameObject(), "Icon", b.offIcon, {0, 0}, {64, 64})};
    return b;
}

// Walks up from g itself, so a canvas on g counts too, and returns the nearest one. Null means
// that the walk passed the root without finding any.
Engine::Canvas* CanvasAbove(GameObject& g) {
    for (Engine::Transform* t = &g.transform(); t; t = t->parent())
        if (auto* canvas = t->gameObject().GetComponent<Engine::Canvas>()) return canvas;
    return nullptr;
}

// The button, and below the menu the panel with a tile for every achievement of the catalogue.
ComponentButton& Achievements(Engine::Scene& scene, GameObject& row,
                              const MenuRowButtons::Look& look, const GameContent& content) {
    const MenuTuning& tuning = content.scene.menu;
    auto& b = AddButton<MenuButtonAchievements>(scene, row, "AchievementsButton", look, content);
    b.visualObjects = {&AddPart(scene, b.gameObject(), "Icon", b.star, {0, 0}, {64, 64})};
    b.overrideHoverColor = look.hover;
    b.closeHoverColor = tuning.achievementCloseHoverColor;
    Engine::Canvas* canvas = CanvasAbove(row);
    b.canvas = canvas;
    // Without a canvas there is nowhere to put the panel. The button still goes back with its icon
    // and colours, but its areaAchievement is not set here.
    if (!canvas) return b;

    std::vector<AchievementCatalogue::Entry> entries;
    // A catalogue that fails to load costs only the tiles: the error is logged, entries stays
    // empty, and the panel is still built and closed below.
    try {
        entries = AchievementCatalogue::Load(AchievementCatalogue::DefaultFile()).entries;
    } catch (const std::exception& e) {
        Halvek::Utils::DebugUtils::LogError(std::string("the achievements panel: ") + e.what());
    }
    // The pitch is the distance between the centres of neighbouring tiles, the same across and
    // down: a tile of 90 with a gap of 10 gives 100.
    const float tile = tuning.achievementTileSize, pitch = tile + tuning.achievementTileGap;
    const float pad = tuning.achievementPanelPadding;
    // The width holds three columns: with a tile of 90, a gap of 10 and a padding of 20 it is 40 +
    // 200 + 90 = 330. The height starts at 0. The panel hangs on the canvas and not on the row, so
    // the row's layout does not carry it.
    RectTransform& panel =
        AddPart(scene, canvas->gameObject(), "AchievementsPanel", "menu_panel",
                {0, -tuning.achievementPanelTop}, {2 * pad + 2 * pitch + tile, 0});
    // Anchor and pivot are both the middle of a top edge, so the negative y above is the distance
    // from the canvas's top down to the panel's top, and a change of height moves only the lower
    // edge.
    panel.anchorMin = panel.anchorMax = {0.5f, 1};
    panel.pivot = {0.5f, 1};
    panel.gameObject().GetComponent<Engine::Image>()->type = Engine::Image::Type::Sliced;
    auto& area = panel.gameObject().AddComponent<AreaAchievement>();
    area.achievementsMenu = &panel;
    for (size_t i = 0; i < entries.size(); ++i) {
        // The column i % 3 becomes -1, 0 or 1 around the middle, and i / 3 is the row. With the
        // tile of 90, gap of 10 and padding of 20, entry 4 is in the middle of the second row: x =
        // 0 and y = -20 - 45 - 100 = -165.
        const float x = (static_cast<float>(i % 3) - 1) * pitch;
        const float y = -pad - tile / 2 - static_cast<float>(i / 3) * pitch;
        GameObject& t = scene.CreateGameObject("Achievement" + entries[i].name,
                                               &panel.gameObject().transform());
        auto& rect = t.AddComponent<RectTransform>();
        // Measured from the panel's top edge, the tiles keep their places whatever height the
        // panel has.
        rect.anchorMin = rect.anchorMax = {0.5f, 1};
        rect.anchoredPosition = {x, y};
        rect.sizeDelta = {tile, tile};
        auto& backing = t.AddComponent<Engine::Image>();
        backing.sprite = "achievement_tile";
        backing.color = {1, 1, 1, 1};
        auto& tileButton = t.AddComponent<AchButtonAchievement>();
        tileButton.achievementName = entries[i].name;
        tileButton.rectTransform = &rect;
        // The list holds the tile's own rectangle, whose object carries the backing image; the
        // picture and the lock are children and are not in it.
        tileButton.visualObjects = {&rect};
        tileButton.normalColor = {1, 1, 1, 1};
        tileButton.hoverColor = look.hover;
        tileButton.disabledColor = look.disabled;
        tileButton.interactUpSFX = content.sounds.Find("ButtonClick");
        // The picture takes two thirds of the tile, 60 of 90, which leaves a border of the backing
        // around it.
        const float picture = tile * 2 / 3;
        RectTransform& art = AddPart(scene, t, "Picture", "achievement_" + entries[i].name, {0, 0},
                                     {picture, picture});
        auto& grey = art.gameObject().AddComponent<Grayscale>();
        // AddPart has already put the Image on this object, so the lookup finds it.
        grey.image = art.gameObject().GetComponent<Engine::Image>();
        tileButton.grayscale = &grey;
        // Added after the picture, so that it is drawn over it, towards the lower right corner.
        // For a tile of 90 the offset is 27 and the size 28.8, so it reaches 27 + 14.4 = 41.4,
        // within the tile's half of 45.
        RectTransform& lock = AddPart(scene, t, "Lock", "icon_lock", {tile * 0.3f, -tile * 0.3f},
                                      {tile * 0.32f, tile * 0.32f});
        tileButton.lockedImage = &lock.gameObject();
        area.allAchievements.emplace_back(&tileButton);
    }
    // Closing waits until the loop has filled allAchievements, so that it works on the complete
    // panel.
    area.SetClosed();
    b.areaAchievement = &area;
    return b;
}

}  // namespace

// The table is built once, at the first call. Names must match exactly, case included: "music" is
// found, "Music" gives nullptr, so a caller has to test the result before calling it.
MenuRowButtons::Builder MenuRowButtons::Find(const std::string& name) {
    static const std::map<std::string, Builder> builders{
        {"music", &Music},
        {"sound", &Sound},
        {"fullscreen", &FullScreen},
        {"close", &Close},
        {"discord", &Discord},
        {"achievements", &Achievements},
        {"settings", &MenuButtonSettings::Build},
        {"grid", &Grid},
        {"endless", &Endless},
        {"daily", &Daily},
    };
    auto it = builders.find(name);
    return it == builders.end() ? nullptr : it->second;
}

}  // namespace Zentrel
