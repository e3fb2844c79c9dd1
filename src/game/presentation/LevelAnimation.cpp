/*
 * Builds each cascade as one tween sequence over the objects listed in Finder, with a callback
 * that starts the sound and another that stops it at the latest end. Opening and Closing share the
 * timing arithmetic in Cascade, but each keeps its own static sequence and sound index. Init kills
 * the previous sequence of its own class before building; the shared loading count is begun while
 * building and ended on completion.
 */
#include "game/presentation/LevelAnimation.h"

#include <algorithm>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/TransformTweens.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/board/AnimatableGridPiece.h"
#include "game/board/Entity.h"
#include "game/board/Finder.h"
#include "game/input/InputContext.h"
#include "game/presentation/AudioManager.h"
#include "game/rules/Triangle.h"
#include "game/state/PlayerOptions.h"

using Engine::TransformTweens;
using Engine::Vec3;

namespace Zentrel {

namespace {

// Lays items on one timeline: each starts `gap` after the previous start.
struct Cascade {
    Engine::Sequence& sequence;
    double origin;    // when the sound starts
    double previous;  // the previous item's start
    double latestEnd;
    int counter = 0;  // b: tiles and pieces counted so far

    // The gap counts from the previous start, not its end, so with 0.2 s tweens and gaps near 0.06
    // s several items move at once. Even the first item waits one gap after the origin.
    void Add(Engine::Transform& t, Vec3 to, Engine::Ease ease, double gap) {
        if (PlayerOptions::reducedMotion()) gap *= PlayerOptions::kReducedCascadeGap;
        double start = previous + gap;
        auto tween = TransformTweens::Scale(t, to, LevelAnimation::loadingTime);
        tween->SetEase(ease);
        sequence.Insert(static_cast<float>(start), tween);
        previous = start;
        latestEnd = std::max(latestEnd, start + LevelAnimation::loadingTime);
    }
    // The gap shrinks by 0.0005 s per item: 0.06 for the first, 0.0595 for the second, about 0 at
    // counter 120 and negative after it. That is why Add keeps the maximum end and not simply the
    // last one.
    void AddCounted(Engine::Transform& t, Vec3 to, Engine::Ease ease) {
        Add(t, to, ease, LevelAnimation::nextTileDelay - LevelAnimation::accelerator * counter);
        ++counter;
    }
    // A piece that owns a separate object (a triangle's path line) takes it along, at the same
    // moment and without a place of its own in the count.
    void AddCompanion(const Entity& piece, std::optional<Vec3> from, Vec3 to, Engine::Ease ease) {
        auto* triangle = dynamic_cast<const Triangle*>(&piece);
        if (!triangle || !triangle->connectedEnemyLine) return;
        Engine::Transform& line = triangle->connectedEnemyLine->transform();
        if (from) line.SetLocalScale(*from);
        auto tween = TransformTweens::Scale(line, to, LevelAnimation::loadingTime);
        tween->SetEase(ease);
        // Add has just stored the piece's start in previous, so this has to be called right after
        // AddCounted for the same piece. The line ends together with the piece, and latestEnd
        // needs no update.
        sequence.Insert(static_cast<float>(previous), tween);
    }
};

bool HeartInUse(Engine::GameObject& heart) {
    auto* r = heart.GetComponent<Engine::SpriteRenderer>();
    return r && r->enabled();
}

void StopSound(int& index, float fade) {
    if (index >= 0 && AudioManager::instance) AudioManager::instance->StopSFX(index, fade);
}

}  // namespace

void LevelAnimation::OpenLevel(const AudioSourceSettings* opening) {
    Opening::Init(opening);
}

void LevelAnimation::CloseLevel(const AudioSourceSettings* closing) {
    Closing::Init(closing);
}

void Opening::Init(const AudioSourceSettings* openingSFX) {
    KillSequence(false);
    opening = Engine::Tweens::Sequence();
    // The capture calls Begin right here, so the level counts as loading before the sequence has
    // played anything.
    opening->OnComplete([loading = isLevelLoading.Begin()] { loading.End(); });
    const double origin = InputContextState::current == InputContext::UIContext ? 0.2 : 0.0;
    opening->InsertCallback(static_cast<float>(origin), [openingSFX] {
        if (AudioManager::instance)
            audioSourceIndex = AudioManager::instance->PlaySFX(openingSFX, 0, false);
    });
    Cascade c{*opening, origin, origin, origin};
    for (auto& tile : Finder::allGridPieces) {
        if (!tile) continue;
        // Full width and no height: the tile unfolds along y, and closing folds it back to this
        // same scale.
        tile->transform().SetLocalScale({1, 0, 0});
        c.AddCounted(tile->transform(), {1, 1, 0}, Engine::Ease::OutBack);
    }
    for (auto& piece : Finder::allEntities) {
        if (!piece) continue;
        piece->transform().SetLocalScale({0, 0, 0});
        c.AddCounted(piece->transform(), {1, 1, 0}, Engine::Ease::OutBack);
        c.AddCompanion(*piece, Vec3{0, 0, 0}, {1, 1, 0}, Engine::Ease::OutBack);
    }
    for (auto& heart : Finder::allMoves) {
        if (!heart) continue;
        // Each heart is zeroed, but one whose sprite is disabled gets no tween: it stays at scale
        // zero and takes no time in the cascade.
        heart->transform().SetLocalScale({0, 0, 0});
        if (HeartInUse(*heart))
            c.Add(heart->transform(), {1, 1, 0}, Engine::Ease::OutBack, nextTileDelay);
    }
    opening->InsertCallback(static_cast<float>(c.latestEnd),
                            [] { StopSound(audioSourceIndex, 0.1f); });
}

void Opening::KillSequence(bool complete) {
    if (opening) {
        opening->Kill(complete);
        opening = nullptr;
    }
    // A sequence killed before its end does not reach its own stop callback, so the sound is
    // stopped here, with a time of 0 instead of 0.1.
    if (audioSourceIndex >= 0 && AudioManager::instance)
        AudioManager::instance->StopSFX(audioSourceIndex, 0.0f);
}

void Closing::Init(const AudioSourceSettings* closingSFX) {
    KillSequence(false);
    closing = Engine::Tweens::Sequence();
    closing->OnComplete([loading = isLevelLoading.Begin()] { loading.End(); });
    closing->InsertCallback(0.0f, [closingSFX] {
        if (AudioManager::instance)
            audioSourceIndex = AudioManager::instance->PlaySFX(closingSFX, 0, false);
    });
    Cascade c{*closing, 0.0, 0.0, 0.0};
    // Hearts go from last to first with a fixed gap and are not counted, so the first piece after
    // them still gets the full 0.06 s gap.
    for (auto it = Finder::allMoves.rbegin(); it != Finder::allMoves.rend(); ++it)
        if (*it && HeartInUse(**it))
            c.Add((*it)->transform(), {0, 0, 0}, Engine::Ease::InBack, nextTileDelay);
    for (auto& piece : Finder::allEntities) {
        if (!piece) continue;
        c.AddCounted(piece->transform(), {0, 0, 0}, Engine::Ease::InBack);
        c.AddCompanion(*piece, std::nullopt, {0, 0, 0}, Engine::Ease::InBack);
    }
    for (auto& tile : Finder::allGridPieces)
        if (tile) c.AddCounted(tile->transform(), {1, 0, 0}, Engine::Ease::InBack);
    closing->InsertCallback(static_cast<float>(c.latestEnd),
                            [] { StopSound(audioSourceIndex, 0.1f); });
}

void Closing::KillSequence(bool complete) {
    if (closing) {
        closing->Kill(complete);
        closing = nullptr;
    }
    if (audioSourceIndex >= 0 && AudioManager::instance)
        AudioManager::instance->StopSFX(audioSourceIndex, 0.0f);
}

}  // namespace Zentrel
