#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/prefs/PreferencesStore.h"

namespace Zentrel {

// The player's comfort options: the colours of the pieces, reduced motion, the size of the text
// and buttons, and full screen. They are saved in the preferences file beside the progress keys;
// the command line can set them for one run without saving. The game's own timings never depend
// on them: reduced motion only leaves out what is drawn.
//
// Class-level like SaveManager. Until Load, every option has its default and nothing is saved.
class PlayerOptions {
public:
    enum class Palette { Default = 0, Colourblind = 1 };

    static constexpr float kMinUiScale = 1.0f;
    static constexpr float kMaxUiScale = 2.0f;
    // With reduced motion the cascades' gaps between pieces shrink to this share: the level is
    // there in a fraction of the time, with less on screen moving.
    static constexpr float kReducedCascadeGap = 0.25f;

    // Key texts in the preferences file.
    static constexpr std::string_view kPaletteKey = "Palette";
    static constexpr std::string_view kReducedMotionKey = "ReducedMotion";
    static constexpr std::string_view kUiScaleKey = "UIScale";  // percent, 100 to 200
    static constexpr std::string_view kFullScreenKey = "FullScreen";

    // Reads the saved options from the store, which then takes every later change, and puts this
    // run's overrides over them; the store must outlive it (Detach before destroying it).
    static void Load(Engine::PreferencesStore& store);
    static void Detach();
    // Back to the defaults, with no store and no overrides.
    static void Reset();

    static Palette palette() { return palette_; }
    static bool reducedMotion() { return reducedMotion_; }
    static float uiScale() { return uiScale_; }
    // How much farther the camera stands back for the UI scale: at 2 the board is a little over
    // two thirds of its size, which keeps it clear of the grown buttons.
    static float BoardZoomForUiScale() { return 1.0f + kBoardZoomPerUiScale * (uiScale_ - 1.0f); }
    static constexpr float kBoardZoomPerUiScale = 0.42f;
    static bool fullScreen() { return fullScreen_; }

    // Each sets the option and saves it when a store is loaded.
    static void SetPalette(Palette p);
    static void SetReducedMotion(bool on);
    static void SetUiScale(float scale);  // clamped to 1..2, in steps of a hundredth
    static void SetFullScreen(bool on);
    // Switches the screen between full screen and a window two thirds the display's size, and
    // saves what came of it (a switch the system refused leaves the choice as it was). The menu's
    // button, F11 and Alt+Enter all switch through here.
    static void SwitchFullScreen();
    static constexpr float kWindowShrink = 1.5f;  // the display's size over the window's

    // For this run only: the command line's choices, not saved, kept over every later Load.
    static void Override(std::optional<Palette> p, bool reducedMotion, std::optional<float> scale);

    static std::string_view PaletteName(Palette p);
    static std::optional<Palette> ParsePalette(std::string_view name);
    // The palette file of the art folder for a palette: "palette.json", "palette_colourblind.json".
    static std::string PaletteFile(Palette p);

    // Answers whether the palette changed since the last call, so that the art can be redrawn.
    static bool TakePaletteChange();

    // {"palette": "default", "reducedMotion": false, "uiScale": 1}, for the headless JSON.
    static std::string ToJson();

private:
    // Hands the options the engine draws with (palette variant, UI scale) to it.
    static void ApplyToEngine();

public:
private:
    static inline Engine::PreferencesStore* store_ = nullptr;
    static inline Palette palette_ = Palette::Default;
    static inline bool reducedMotion_ = false;
    static inline float uiScale_ = 1.0f;
    static inline bool fullScreen_ = true;
    static inline bool paletteChanged_ = false;
    static inline std::optional<Palette> runPalette_;
    static inline bool runReducedMotion_ = false;
    static inline std::optional<float> runUiScale_;
};

}  // namespace Zentrel
