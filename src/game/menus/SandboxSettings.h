#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Rgba.h"
#include "engine/core/Vec2.h"

namespace Zentrel {

// The editor's design-time values (assets/sandbox/editor.json): the piece entries in panel order
// (the mode changer last), the piece panel, the selection frame's look and timing, the sounds, the
// clean button's hold time, where the editor's buttons stand, and the styles of the board's lines.
// They stand with the menus, below the editor, because the menu's grid button shows those styles.
struct SandboxSettings {
    struct Entry {
        std::string typeName;
        std::string templateId;  // the catalogue id of the piece drawn
        bool willPlaceOut = false;
        bool modeChanger = false;
        std::string icon;
        Engine::Rgba iconColor{1, 1, 1, 1};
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

    // The piece panel at the left edge: its middle from there, the entries' pitch and sizes, the
    // background's open size and the arrows at its two ends.
    struct Panel {
        Engine::Vec2 position{84, -64};
        int entriesPerPage = 6;
        float entryPitch = 112;
        float entrySize = 100;
        float iconSize = 68;
        Engine::Vec2 arrowSize{84, 56};
        Engine::Vec2 openedSize{124, 800};
        Engine::Rgba hoverColor{1, 0.7f, 0.5f, 1};
    };
    // One style of the board's lines: the game grid of a field, the editor grid of a half and the
    // menu button's icon.
    struct GridStyle {
        std::string game, editor, icon;
    };
    struct Grid {
        std::vector<GridStyle> styles;
        float normalAlpha = 0.4f;
        float alphaDuration = 0.5f;
    };

    std::vector<Entry> entries;
    Frame frame;
    Panel panel;
    Grid grid;
    std::string drawSound, rotateSound, eraseSound, cleanSound, cleanHoldSound;
    float cleanFillTime = 1.2f;
    float sideButtonX = -84;
    float sideButtonPitch = 120;
    // How many states of the board the editor's undo keeps.
    std::size_t historySteps = 256;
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
