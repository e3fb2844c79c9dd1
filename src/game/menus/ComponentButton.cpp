/*
 * Turns pointer and simulated input into a button's state, colour, size and sound. Handlers set
 * the hover and press flags, then call virtual hooks that subclasses extend. Every colour choice
 * depends on interactable_ and isHovering together, so both must be current before a hook runs.
 */
#include "game/menus/ComponentButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/TransformTweens.h"
#include "engine/render/Image.h"
#include "game/menus/UIManager.h"
#include "game/presentation/AudioManager.h"
#include "game/utils/DebugUtils.h"

namespace Zentrel {

Engine::Transform& ComponentButton::ButtonTransform() const {
    return rectTransform ? rectTransform->transform() : transform();
}

void ComponentButton::SetInteractable(bool value) {
    interactable_ = value;
    if (!value)
        DisableButton();
    else if (isHovering)
        HoverButton();
    else
        NormalButton();
}

// Reapplies the colour, then rebuilds navigationButtons from aroundButtons. Links written straight
// into the map are lost here, so they must be added after enabling.
void ComponentButton::Activate() {
    SetInteractable(interactable_);
    if (!ToDictionary(aroundButtons, navigationButtons))
        Halvek::Utils::DebugUtils::LogError(gameObject().name +
                                            ": two neighbours share one direction");
}

bool ComponentButton::ToDictionary(const std::vector<FakeDict>& entries,
                                   std::map<Engine::Vec2, ComponentButton*, VecLess>& out) {
    // On a repeated direction the entries before the duplicate stay in the map.
    out.clear();
    for (const auto& e : entries)
        if (!out.emplace(e.direction, e.button).second) return false;
    return true;
}

void ComponentButton::OnEnter() {
    // Recorded even while disabled, so a later SetInteractable(true) shows the hover colour.
    isHovering = true;
    if (interactable_) {
        HoverButton();
        OnSelect();
    }
}

void ComponentButton::OnExit() {
    isHovering = false;
    if (!UIManager::isMenuMoving) PopButton(1);
    OnDeselect();
    if (interactable_)
        NormalButton();
    else
        DisableButton();
}

void ComponentButton::OnDown() {
    isPressing = true;
}

void ComponentButton::OnUp() {
    isPressing = false;
}

void ComponentButton::Colour(Engine::Rgba c) {
    for (auto& v : visualObjects)
        if (v)
            if (auto* image = v->gameObject().GetComponent<Engine::Image>()) image->color = c;
}

void ComponentButton::PopButton(float target) {
    Engine::TransformTweens::Scale(ButtonTransform(), {target, target, target}, 0.1f)
        ->SetEase(Engine::Ease::OutBack, 5.0f);
}

void ComponentButton::ResetVisual() {
    // A running tween, such as the pop OnExit has just begun, is left to finish.
    if (!Engine::TransformTweens::IsTweening(ButtonTransform())) PopButton(1);
    isHovering = false;
    isPressing = false;
}

void ComponentButton::PlayInteractSFX() {
    if (interactable_ && AudioManager::instance)
        AudioManager::instance->PlaySFX(interactUpSFX, 0, false);
}

}  // namespace Zentrel
