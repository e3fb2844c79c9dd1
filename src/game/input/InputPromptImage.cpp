/*
 * Draws a prompt as a UI image with an optional label and companions. Only the image is faded; the
 * others copy its alpha after each update and picture change.
 */
#include "game/input/InputPromptImage.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/UITweens.h"

namespace Zentrel {

void InputPromptImage::Awake() {
    if (!rectTransform) rectTransform = gameObject().GetComponent<Engine::RectTransform>();
    if (!image) image = gameObject().GetComponent<Engine::Image>();
}

void InputPromptImage::LateUpdate() {
    InputPrompt::LateUpdate();
    FollowAlpha();
}

void InputPromptImage::ChangePromptVisibility(bool showPrompt) {
    if (!image) return;
    // Stops the running fade first, so that two fades never pull the same alpha in opposite
    // directions.
    if (fade_) fade_->Kill();
    fade_ = Engine::UITweens::Fade(*image, showPrompt ? 1.0f : 0.0f, 0.1f);
}

bool InputPromptImage::IsOnScreen() const {
    if (shown().empty() || !image || !image->IsActiveAndEnabled() || image->color.a <= 0.01f)
        return false;
    if (Engine::CanvasGroup::GroupAlpha(gameObject()) <= 0.0f) return false;
    const Engine::Vec3 scale = transform().lossyScale();
    // Absolute values keep a mirrored prompt visible: a scale of -1 passes, while 0.0005 on either
    // axis counts as scaled away.
    return std::fabs(scale.x) > 1e-3f && std::fabs(scale.y) > 1e-3f;
}

void InputPromptImage::ShowPicture(const InputPromptPicture& picture) {
    if (image) image->sprite = picture.sprite;
    if (label) label->text = picture.label;
    FollowAlpha();
}

void InputPromptImage::FollowAlpha() {
    if (!image) return;
    const float alpha = image->color.a;
    if (label) label->color.a = alpha;
    for (auto& companion : companions)
        if (companion) companion->color.a = alpha;
}

}  // namespace Zentrel
