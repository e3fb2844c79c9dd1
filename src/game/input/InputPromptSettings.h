#pragma once

#include <filesystem>
#include <string>

#include "engine/core/Rgba.h"
#include "engine/core/Vec2.h"
#include "game/input/InputPromptPicture.h"

namespace Zentrel {

// The prompts' design-time values (assets/input/prompts.json): how key caps are drawn and
// labelled, how large prompts are, and where each stands beside its button.
struct InputPromptSettings {
    InputPromptPicture::KeyCaps keyCaps;
    Engine::Rgba labelColor{0, 0, 0, 1};
    // Canvas units; a world prompt's label is measured in the world's text points.
    float labelFontSize = 22;
    int worldLabelFontSize = 20;
    // The label sits on the cap's face, a little above the middle of the picture.
    Engine::Vec2 labelOffset{0, 2};
    Engine::Vec2 worldLabelOffset{0, 0.02f};
    // A UI prompt's rectangle: the pictures keep their shape inside it.
    Engine::Vec2 size{84, 48};
    // Where a prompt stands from the centre of its button, in canvas units.
    Engine::Vec2 menuOffset{0, -66};
    Engine::Vec2 topButtonOffset{0, -64};
    Engine::Vec2 sideButtonOffset{-78, 0};
    // The heart buttons' prompts stand this far outside them, in world units, at this scale
    // (the editor's camera stands further back than the game's).
    float heartPromptDistance = 0.62f;
    float heartPromptScale = 1.0f;
    // The editor's piece panel: its Select prompts above and below it, and its tools' prompts in
    // a row beside its foot, each with the frame's mode icon before it. The first key's centre
    // stands at toolPromptFirst from the panel's bottom-right corner, the next toolPromptGap on.
    // Under the panel they met the screen's bottom edge on a tall panel.
    float areaPromptGap = 40;
    Engine::Vec2 toolPromptFirst{82, 24};
    float toolPromptGap = 100;
    Engine::Vec2 toolIconSize{36, 36};
    float toolIconDistance = 52;
    std::string brushIcon = "mode_add";
    std::string eraserIcon = "mode_remove";
    Engine::Rgba toolIconColor{1, 1, 1, 1};

    // Throws std::runtime_error naming the file and the field when it cannot be read.
    static InputPromptSettings Load(const std::filesystem::path& file,
                                    const std::filesystem::path& paletteFile);
    // The shipped settings of an asset folder, read once per process.
    static const InputPromptSettings& Shipped(const std::filesystem::path& assetDir);
};

}  // namespace Zentrel
