/*
 * Reads the settings page's sizes, colours, scale steps and texts from JSON over the struct's
 * defaults. Load checks the file as a whole, then two small helpers copy the numbers and colours
 * one key at a time, so a key left out keeps its default and a value of the wrong kind stops the
 * load with the file and key named.
 */
#include "game/menus/SettingsTuning.h"

#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/AssetDir.h"
#include "engine/render/Palette.h"

namespace Zentrel {

std::string SettingsTuning::Text(const std::string& key) const {
    // Looked up with find because [] would add an empty text for an unknown key, which a const
    // method cannot do.
    auto it = texts.find(key);
    return it == texts.end() ? key : it->second;
}

std::filesystem::path SettingsTuning::DefaultFile() {
    return Engine::AssetDir::Root() / "tuning" / "settings.json";
}

SettingsTuning SettingsTuning::Load(const std::filesystem::path& file,
                                    const std::filesystem::path& paletteFile) {
    std::ifstream in(file);
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    // A discarded parse is not an object either, so broken JSON and an empty file end in this
    // error too.
    if (!in || !j.is_object()) throw std::runtime_error(file.string() + ": cannot be read as JSON");
    const Engine::Palette palette = Engine::Palette::Load(paletteFile);
    SettingsTuning t;
    // The key is tested first because [] on a const JSON object must not be used with a key it
    // lacks.
    auto number = [&j, &file](const char* key, float& out) {
        if (!j.contains(key)) return;
        if (!j[key].is_number())
            throw std::runtime_error(file.string() + ": " + key + " must be a number");
        out = j[key].get<float>();
    };
    auto colour = [&j, &palette, &file](const char* key, Engine::Rgba& out) {
        if (!j.contains(key)) return;
        // A value that is not a string and a string the palette cannot parse both leave c empty,
        // so one error covers both.
        auto c = j[key].is_string() ? palette.Parse(j[key].get<std::string>()) : std::nullopt;
        if (!c) throw std::runtime_error(file.string() + ": " + key + " must be a colour");
        out = *c;
    };
    number("panelGap", t.panelGap);
    number("panelWidth", t.panelWidth);
    number("padding", t.padding);
    number("rowHeight", t.rowHeight);
    number("rowGap", t.rowGap);
    number("labelX", t.labelX);
    number("keyX", t.keyX);
    number("padX", t.padX);
    number("valueX", t.valueX);
    number("fontSize", t.fontSize);
    number("statusFontSize", t.statusFontSize);
    number("statusHeight", t.statusHeight);
    colour("textColor", t.textColor);
    colour("valueColor", t.valueColor);
    colour("statusColor", t.statusColor);
    colour("conflictColor", t.conflictColor);
    colour("rowColor", t.rowColor);
    if (j.contains("scaleSteps")) {
        // The file's list replaces the default steps as a whole: [1, 2] leaves two steps, not
        // seven.
        t.scaleSteps = j["scaleSteps"].get<std::vector<float>>();
        if (t.scaleSteps.empty())
            throw std::runtime_error(file.string() + ": scaleSteps must not be empty");
    }
    if (j.contains("texts")) {
        if (!j["texts"].is_object())
            throw std::runtime_error(file.string() + ": texts must be an object");
        for (const auto& [key, text] : j["texts"].items()) t.texts[key] = text.get<std::string>();
    }
    return t;
}

}  // namespace Zentrel
