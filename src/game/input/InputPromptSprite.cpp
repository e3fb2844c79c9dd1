/*
 * Shows a prompt as a world sprite with a text label. Fades act on the sprite's alpha alone, and
 * the label copies it in every LateUpdate and whenever the picture changes.
 */
#include "game/input/InputPromptSprite.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteTweens.h"

namespace Zentrel {

void InputPromptSprite::Awake() {
    if (!thisTransform) thisTransform = &transform();
    if (!spriteRenderer) spriteRenderer = gameObject().GetComponent<Engine::SpriteRenderer>();
}

void InputPromptSprite::LateUpdate() {
    InputPrompt::LateUpdate();
    FollowAlpha();
}

void InputPromptSprite::ChangePromptVisibility(bool showPrompt) {
    if (!spriteRenderer) return;
    // The earlier fade ends first, or two tweens would pull the same alpha in different
    // directions.
    if (fade_) fade_->Kill();
    fade_ = Engine::SpriteTweens::Fade(*spriteRenderer, showPrompt ? 1.0f : 0.0f, 0.1f);
}

bool InputPromptSprite::IsOnScreen() const {
    if (shown().empty() || !spriteRenderer || !spriteRenderer->IsActiveAndEnabled() ||
        spriteRenderer->color.a <= 0.01f)
        return false;
    // A prompt inside a button that has shrunk to almost nothing counts as off screen, even if
    // opaque.
    const Engine::Vec3 scale = transform().lossyScale();
    return std::fabs(scale.x) > 1e-3f && std::fabs(scale.y) > 1e-3f;
}

void InputPromptSprite::ShowPicture(const InputPromptPicture& picture) {
    if (spriteRenderer) spriteRenderer->sprite = picture.sprite;
    if (label) label->text = picture.label;
    FollowAlpha();
}

void InputPromptSprite::FollowAlpha() {
    if (spriteRenderer && label) label->color.a = spriteRenderer->color.a;
}

}  // namespace Zentrel
