#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Rgba.h"
#include "engine/core/Vec2.h"

namespace Zentrel {

// The editor's design-time values (assets/sandbox/editor.json): the piece entries in panel order
// (the mode changer last), the selection frame's look and timing, the sounds, the clean button's
// hold time and where the editor's buttons stand.
struct SandboxSettings {
    struct Entry {
        std::string typeName;
        std::string templateId;  // the catalogue id of the piece drawn
        bool willPlaceOut = false;
        bool modeChanger = false;
        std::string icon;
        std::string modeOnSprite;
        std::string modeOffSprite;
    };
    struct Frame {
        Engine::Rgba defaultColor{1, 1, 1, 1};
        Engine::Rgba addColor{0, 1, 0, 1};
        Engine::Rgba removeColor{1, 0, 0, 1};
        Engine::Rgba rotateColor{1, 1, 0, 1};
        std::string defaultSprite, addSprite, removeSprite, rotateSprite;
        float idleAnimationTime = 0.8f;
        float smallSize = 0.96f;
        float largeSize = 1.06f;
        float movementAnimationTime = 0.08f;
    };

    std::vector<Entry> entries;
    Frame frame;
    std::string drawSound, rotateSound, eraseSound, cleanSound, cleanHoldSound;
    float cleanFillTime = 1.2f;
    float sideButtonX = -84;
    float cleanButtonY = 60;
    float playPauseButtonY = -60;
    Engine::Rgba playHoverColor{0, 1, 0, 1};
    Engine::Rgba pauseHoverColor{1, 0, 0, 1};
    float heartButtonX = 3.3f;
    Engine::Rgba heartNormalColor{1, 1, 1, 1};
    Engine::Rgba heartHoverColor{1, 0.8f, 0.6f, 1};
    Engine::Rgba heartDisabledColor{0.5f, 0.5f, 0.5f, 0.5f};

    // Throws std::runtime_error naming the file and the field when it cannot be read; the clean
    // hold is kept at most 2 s.
    static SandboxSettings Load(const std::filesystem::path& file,
                                const std::filesystem::path& paletteFile);
    // The shipped settings of an asset folder, read once per process.
    static const SandboxSettings& Shipped(const std::filesystem::path& assetDir);
};

}  // namespace Zentrel
