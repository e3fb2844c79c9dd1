/*
 * Turns the menu's JSON object into a MenuTuning. It starts from the defaults in the struct and
 * overwrites a field only where its key is present, so an empty object gives the defaults; keys it
 * does not know are ignored. A bad value throws, and no half-filled tuning gets out.
 */
#include "game/menus/MenuTuning.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/render/Palette.h"

namespace Zentrel {

MenuTuning MenuTuning::Parse(const nlohmann::json& j, const Engine::Palette& palette) {
    if (!j.is_object()) throw std::runtime_error("menu: must be an object");
    MenuTuning t;
    // A missing key keeps the default; a key that is there must be a string the palette can parse,
    // so a number is an error too.
    auto colour = [&j, &palette](const char* key, Engine::Rgba& out) {
        if (!j.contains(key)) return;
        auto c = j[key].is_string() ? palette.Parse(j[key].get<std::string>()) : std::nullopt;
        if (!c) throw std::runtime_error(std::string("menu: ") + key + " must be a colour");
        out = *c;
    };
    auto point = [&j](const char* key, Engine::Vec2& out) {
        if (!j.contains(key)) return;
        auto v = j[key].get<std::vector<float>>();
        // The count is checked before v[0] and v[1] are read.
        if (v.size() != 2)
            throw std::runtime_error(std::string("menu: ") + key + " must be [x, y]");
        out = {v[0], v[1]};
    };
    if (j.contains("topButtons")) {
        if (!j["topButtons"].is_array())
            throw std::runtime_error("menu: topButtons must be a list");
        for (const auto& e : j["topButtons"]) {
            if (!e.is_object() || !e.contains("name") || !e["name"].is_string())
                throw std::runtime_error("menu: a top button needs a name");
            // The list's order is kept, and an entry without "active" is shown: a lone name
            // "music" gives music, true.
            t.topButtons.push_back({e["name"].get<std::string>(), e.value("active", true)});
        }
    }
    // The field's own default is the fallback.
    t.peakTopButtons = j.value("peakTopButtons", t.peakTopButtons);
    t.gapTopButtons = j.value("gapTopButtons", t.gapTopButtons);
    t.topButtonSize = j.value("topButtonSize", t.topButtonSize);
    t.iconSize = j.value("iconSize", t.iconSize);
    point("levelSelectPosition", t.levelSelectPosition);
    t.previousButtonX = j.value("previousButtonX", t.previousButtonX);
    t.levelNumberX = j.value("levelNumberX", t.levelNumberX);
    t.nextButtonX = j.value("nextButtonX", t.nextButtonX);
    point("arrowSize", t.arrowSize);
    point("levelNumberSize", t.levelNumberSize);
    t.levelNumberFontSize = j.value("levelNumberFontSize", t.levelNumberFontSize);
    colour("levelNumberColor", t.levelNumberColor);
    colour("closerColor", t.closerColor);
    colour("normalColor", t.normalColor);
    colour("hoverColor", t.hoverColor);
    colour("disabledColor", t.disabledColor);
    return t;
}

}  // namespace Zentrel
