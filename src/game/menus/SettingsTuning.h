#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Rgba.h"

namespace Zentrel {

// The settings page's design-time values (assets/tuning/settings.json): its size and rows, its
// colours, the UI scales it steps through and every text it shows. Canvas units, like the menu.
struct SettingsTuning {
    // Below the menu's bar, whatever its size and place.
    float panelGap = 16;
    float panelWidth = 860;
    float padding = 26;
    float rowHeight = 50;
    float rowGap = 6;
    // Where each column's text starts, from the row's left edge.
    float labelX = 30;
    float keyX = 470;
    float padX = 660;
    float valueX = 560;
    float fontSize = 28;
    float statusFontSize = 24;
    float statusHeight = 56;
    Engine::Rgba textColor{1, 1, 1, 1};
    Engine::Rgba valueColor{1, 0.7f, 0.48f, 1};
    Engine::Rgba statusColor{1, 1, 1, 0.8f};
    Engine::Rgba conflictColor{1, 0.45f, 0.5f, 1};
    Engine::Rgba rowColor{1, 1, 1, 0.06f};
    std::vector<float> scaleSteps{1.0f, 1.25f, 1.5f, 1.75f, 2.0f};
    // By key; "{action}" and "{key}" are filled in where a text has them.
    std::map<std::string, std::string> texts;

    // The text of a key, or the key itself when the file has none.
    std::string Text(const std::string& key) const;

    // Throws std::runtime_error on a file that cannot be read or a malformed value.
    static SettingsTuning Load(const std::filesystem::path& file,
                               const std::filesystem::path& paletteFile);
    static std::filesystem::path DefaultFile();
};

}  // namespace Zentrel
