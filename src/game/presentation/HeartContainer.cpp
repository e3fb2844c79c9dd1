/*
 * Draws the move budget as a row of hearts and fades the editor's controls beside it in and out.
 * SetMoveContainer decides how many hearts are visible, SetMoveSprites how many are full, and
 * GetActiveMoveCount reads the number back from the sprites. ShowOperations and HideOperations
 * share operationSequence, so that one replaces the other.
 */
#include "game/presentation/HeartContainer.h"

#include <algorithm>

#include "engine/core/TransformTweens.h"
#include "engine/render/SpriteTweens.h"
#include "engine/tween/Tweens.h"

namespace Zentrel {

// A move of 3 fills hearts 0 to 2; zero or less empties the whole row.
void HeartContainer::SetMoveSprites(int move) {
    for (size_t i = 0; i < heartSpriteRenderers.size(); ++i)
        if (heartSpriteRenderers[i])
            heartSpriteRenderers[i]->sprite = static_cast<int>(i) < move ? fullHeart : emptyHeart;
}

void HeartContainer::SetMoveContainer(int move) {
    moveContainerSize = move;
    if (container) {
        // Each heart short of five shifts the row by half a unit: 5 gives 0, 3 gives 1, and 1
        // gives 2.
        float x = std::clamp((5 - move) * 0.5f, 0.0f, 2.0f);
        Engine::Vec3 p = container->transform().position();
        container->transform().SetPosition({x, p.y, 0});
    }
    for (size_t i = 0; i < heartSpriteRenderers.size(); ++i)
        if (heartSpriteRenderers[i])
            heartSpriteRenderers[i]->SetEnabled(static_cast<int>(i) < moveContainerSize);
}

int HeartContainer::GetActiveMoveCount() const {
    int n = 0;
    // Compares sprites and not visibility, so a hidden heart with the full sprite counts as well.
    for (auto& r : heartSpriteRenderers)
        if (r && r->sprite == fullHeart) ++n;
    return std::clamp(n, 0, 5);
}

void HeartContainer::MoveContainerY(float yPosition) {
    Engine::TransformTweens::LocalMoveY(transform(), yPosition, 0.5f)
        ->SetEase(Engine::Ease::InOutBack);
}

void HeartContainer::ShowOperations(int move) {
    for (auto& r : heartSpriteRenderers)
        if (r) r->transform().SetLocalScale({1, 1, 0});
    // All five places are shown, so the empty hearts mark what can still be added.
    SetMoveContainer(5);
    SetMoveSprites(move);
    // A hide still under way would otherwise reach its last step and switch the controls off
    // again.
    if (operationSequence) operationSequence->Kill();
    auto s = Engine::Tweens::Sequence();
    // Copied for the callback, which then does not depend on this component.
    auto objects = operationObjects;
    s->AppendCallback([objects] {
        for (auto& o : objects)
            if (o) o->SetActive(true);
    });
    // The first fade is appended and the others join it, so they run together after the controls
    // are switched on. A flag is used because the first entry may be null.
    bool first = true;
    for (auto& r : operationSpriteRenderers) {
        if (!r) continue;
        auto fade = Engine::SpriteTweens::Fade(*r, 1.0f, 0.2f);
        if (first)
            s->Append(fade);
        else
            s->Join(fade);
        first = false;
    }
    operationSequence = s;
}

void HeartContainer::HideOperations() {
    if (operationSequence) operationSequence->Kill();
    auto s = Engine::Tweens::Sequence();
    bool first = true;
    for (auto& r : operationSpriteRenderers) {
        if (!r) continue;
        auto fade = Engine::SpriteTweens::Fade(*r, 0.0f, 0.2f);
        if (first)
            s->Append(fade);
        else
            s->Join(fade);
        first = false;
    }
    auto objects = operationObjects;
    // Comes after the fades, so the controls stay active until they have faded out.
    s->AppendCallback([objects] {
        for (auto& o : objects)
            if (o) o->SetActive(false);
    });
    operationSequence = s;
}

}  // namespace Zentrel
