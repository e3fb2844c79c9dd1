/*
 * Turns the menu's JSON object into a MenuTuning. The result starts from the defaults in the
 * struct; the list of top buttons is checked and read by hand, and the plain values go through a
 * TuningReader that knows the palette and the name "menu".
 */
#include "game/flow/MenuTuning.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/render/Palette.h"
#include "game/utils/TuningReader.h"

namespace Zentrel {

MenuTuning MenuTuning::Parse(const nlohmann::json& j, const Engine::Palette& palette) {
    if (!j.is_object()) throw std::runtime_error("menu: must be an object");
    MenuTuning t;
    const TuningReader r(j, palette, "menu");
    // The key is looked up first because operator[] on a const JSON object must not be given a
    // missing key. Without the key the row has no buttons.
    if (j.contains("topButtons")) {
        if (!j["topButtons"].is_array())
            throw std::runtime_error("menu: topButtons must be a list");
        for (const auto& e : j["topButtons"]) {
            if (!e.is_object() || !e.contains("name") || !e["name"].is_string())
                throw std::runtime_error("menu: a top button needs a name");
            // Buttons keep the order of the list, and an entry without "active" is shown: {"name":
            // "x"} gives x, true.
            t.topButtons.push_back({e["name"].get<std::string>(), e.value("active", true)});
        }
    }
    r.Get("peakTopButtons", t.peakTopButtons);
    r.Get("gapTopButtons", t.gapTopButtons);
    r.Get("topButtonSize", t.topButtonSize);
    r.Get("iconSize", t.iconSize);
    r.Get("levelSelectPosition", t.levelSelectPosition);
    r.Get("previousButtonX", t.previousButtonX);
    r.Get("levelNumberX", t.levelNumberX);
    r.Get("nextButtonX", t.nextButtonX);
    r.Get("arrowSize", t.arrowSize);
    r.Get("levelNumberSize", t.levelNumberSize);
    r.Get("levelNumberFontSize", t.levelNumberFontSize);
    r.Get("levelNumberColor", t.levelNumberColor);
    r.Get("closerColor", t.closerColor);
    r.Get("normalColor", t.normalColor);
    r.Get("hoverColor", t.hoverColor);
    r.Get("disabledColor", t.disabledColor);
    r.Get("iconCutColor", t.iconCutColor);
    r.Get("communityLink", t.communityLink);
    r.Get("achievementPanelTop", t.achievementPanelTop);
    r.Get("achievementTileSize", t.achievementTileSize);
    r.Get("achievementTileGap", t.achievementTileGap);
    r.Get("achievementPanelPadding", t.achievementPanelPadding);
    r.Get("achievementCloseHoverColor", t.achievementCloseHoverColor);
    return t;
}

}  // namespace Zentrel
