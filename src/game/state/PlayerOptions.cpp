/*
 * Keeps the player's options in class-wide values and passes the palette and UI scale on to the
 * engine. Load fills them from a store and then lays this run's overrides on top; after that each
 * setter changes the value in memory and writes it through while a store is attached. Override
 * never writes to the store. A palette change also raises a flag, which TakePaletteChange hands
 * out once.
 */
#include "game/state/PlayerOptions.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/render/Canvas.h"
#include "engine/render/Palette.h"

namespace Zentrel {

namespace {

// Clamps before rounding, so the result is a whole percent from 100 to 200: 1.256 gives 126, and
// 0.5 gives 100.
int Percent(float scale) {
    return static_cast<int>(std::lround(
        std::clamp(scale, PlayerOptions::kMinUiScale, PlayerOptions::kMaxUiScale) * 100.0f));
}

}  // namespace

void PlayerOptions::Load(Engine::PreferencesStore& store) {
    store_ = &store;
    const int p = store.GetInt(kPaletteKey, 0);
    // Any stored number but 1 reads as the default palette.
    palette_ = p == 1 ? Palette::Colourblind : Palette::Default;
    reducedMotion_ = store.GetBool(kReducedMotionKey, false);
    // The stored percent goes through the same clamp as a new choice: 250 becomes 2.5, then 200,
    // and ends as a scale of 2.
    uiScale_ =
        static_cast<float>(Percent(static_cast<float>(store.GetInt(kUiScaleKey, 100)) / 100)) / 100;
    fullScreen_ = store.GetBool(kFullScreenKey, true);
    // Raised even when the loaded palette equals the old one, so the next TakePaletteChange after
    // a load answers true.
    paletteChanged_ = true;
    // Passing the kept run values back in puts them over what was just read; this call also hands
    // the result to the engine.
    Override(runPalette_, runReducedMotion_, runUiScale_);
}

void PlayerOptions::Detach() {
    store_ = nullptr;
}

void PlayerOptions::Reset() {
    store_ = nullptr;
    // Compared before palette_ is overwritten on the next line, or the change would go unnoticed.
    paletteChanged_ = palette_ != Palette::Default;
    palette_ = Palette::Default;
    reducedMotion_ = false;
    uiScale_ = 1.0f;
    fullScreen_ = true;
    runPalette_.reset();
    runReducedMotion_ = false;
    runUiScale_.reset();
    ApplyToEngine();
}

void PlayerOptions::SetPalette(Palette p) {
    if (p != palette_) paletteChanged_ = true;
    palette_ = p;
    ApplyToEngine();
    if (store_) store_->SetInt(kPaletteKey, static_cast<int>(p));
}

void PlayerOptions::SetReducedMotion(bool on) {
    reducedMotion_ = on;
    if (store_) store_->SetBool(kReducedMotionKey, on);
}

void PlayerOptions::SetUiScale(float scale) {
    // The value in use and the saved one come from the same whole percent: 1.333 is used as 1.33
    // and saved as 133, so a later load gives the same scale.
    const int percent = Percent(scale);
    uiScale_ = static_cast<float>(percent) / 100;
    ApplyToEngine();
    if (store_) store_->SetInt(kUiScaleKey, percent);
}

void PlayerOptions::SetFullScreen(bool on) {
    fullScreen_ = on;
    if (store_) store_->SetBool(kFullScreenKey, on);
}

void PlayerOptions::SwitchFullScreen() {
    const Engine::Resolution display = Engine::Application::currentResolution();
    // A 1920 by 1080 display gives a 1280 by 720 window; fractions are cut off.
    if (Engine::Application::fullScreen())
        Engine::Application::SetResolution(
            static_cast<int>(static_cast<float>(display.width) / kWindowShrink),
            static_cast<int>(static_cast<float>(display.height) / kWindowShrink),
            Engine::FullScreenMode::Windowed);
    else
        Engine::Application::SetResolution(display.width, display.height,
                                           Engine::FullScreenMode::FullScreenWindow);
    SetFullScreen(Engine::Application::fullScreen());
}

void PlayerOptions::Override(std::optional<Palette> p, bool reducedMotion,
                             std::optional<float> scale) {
    runPalette_ = p;
    runReducedMotion_ = reducedMotion;
    runUiScale_ = scale;
    if (p) {
        if (*p != palette_) paletteChanged_ = true;
        palette_ = *p;
    }
    // False means no override here, so it leaves a saved choice of reduced motion on.
    if (reducedMotion) reducedMotion_ = true;
    if (scale) uiScale_ = static_cast<float>(Percent(*scale)) / 100;
    ApplyToEngine();
}

void PlayerOptions::ApplyToEngine() {
    Engine::Palette::variant = palette_ == Palette::Default ? "" : PaletteFile(palette_);
    Engine::Canvas::uiScale = uiScale_;
}

std::string PlayerOptions::ToJson() {
    nlohmann::json j;
    j["palette"] = PaletteName(palette_);
    j["reducedMotion"] = reducedMotion_;
    j["uiScale"] = uiScale_;
    return j.dump();
}

std::string_view PlayerOptions::PaletteName(Palette p) {
    return p == Palette::Colourblind ? "colourblind" : "default";
}

std::optional<PlayerOptions::Palette> PlayerOptions::ParsePalette(std::string_view name) {
    if (name == "default") return Palette::Default;
    if (name == "colourblind") return Palette::Colourblind;
    return std::nullopt;
}

std::string PlayerOptions::PaletteFile(Palette p) {
    return p == Palette::Colourblind ? "palette_colourblind.json" : "palette.json";
}

bool PlayerOptions::TakePaletteChange() {
    const bool changed = paletteChanged_;
    paletteChanged_ = false;
    return changed;
}

}  // namespace Zentrel
