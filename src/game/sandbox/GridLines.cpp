/*
 * Applies the saved grid line style, fades between the game's and the sandbox's grid, and switches
 * the reversed line and the two sets of placement marks.
 */
#include "game/sandbox/GridLines.h"

#include <algorithm>

#include "engine/render/SpriteTweens.h"
#include "engine/tween/TweenManager.h"
#include "game/services/SaveManager.h"
#include "game/utils/DebugUtils.h"

namespace Zentrel {

namespace {

constexpr float kCantPlaceFade = 0.2f;

void FadeAll(const std::vector<Engine::Ref<Engine::SpriteRenderer>>& renderers, float alpha,
             float duration) {
    for (const auto& r : renderers)
        if (r) Engine::SpriteTweens::Fade(*r, alpha, duration);
}

}  // namespace

void GridLines::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

int GridLines::StyleIndex() const {
    const int saved = SaveManager::GetGridLines();
    // The shorter list sets the limit, so one index fits both: with 5 and 3 sprites a saved 4
    // falls back to 0. An empty list also gives 0, which is why ChangeGridSprite checks the sizes
    // again.
    const size_t count = std::min(gridLineSprites.size(), sandboxGridLineSprites.size());
    return saved >= 0 && static_cast<size_t>(saved) < count ? saved : 0;
}

void GridLines::ChangeGridSprite() {
    const size_t index = static_cast<size_t>(StyleIndex());
    for (const auto& r : gridLines)
        if (r && index < gridLineSprites.size()) r->sprite = gridLineSprites[index];
    for (const auto& r : sandboxGridLines)
        if (r && index < sandboxGridLineSprites.size()) r->sprite = sandboxGridLineSprites[index];
}

void GridLines::SetGameGrid(float alpha) {
    ChangeGridSprite();
    // The two grids get opposite alphas: 0.25 for the game's leaves 0.75 for the sandbox's.
    FadeAll(sandboxGridLines, 1 - alpha, alphaDuration);
    FadeAll(gridLines, alpha, alphaDuration);
}

void GridLines::SetReversedLine(bool reversed) {
    if (reversedLine) {
        // At once: a level that opens reversed shows it from its first frame.
        Engine::TweenManager::Get().Kill(reversedLine.Get());
        // A fade still running would write over this alpha, so it is killed first.
        reversedLine->SetAlpha(reversed ? 1.0f : 0.0f);
    }
    Halvek::Utils::DebugUtils::LogReady(">GridLines.SetReversedLine()</color>");
}

void GridLines::ShowCantPlace(bool willPlaceOut) {
    // One set fades in as the other fades out: with a normalAlpha of 0.6, true gives inCantPlace
    // 0.6 and outCantPlace 0, false the reverse.
    const float target = willPlaceOut ? normalAlpha : 0.0f;
    FadeAll(inCantPlace, target, kCantPlaceFade);
    FadeAll(outCantPlace, normalAlpha - target, kCantPlaceFade);
}

void GridLines::ResetCantPlace() {
    FadeAll(inCantPlace, 0, kCantPlaceFade);
    FadeAll(outCantPlace, 0, kCantPlaceFade);
}

}  // namespace Zentrel
