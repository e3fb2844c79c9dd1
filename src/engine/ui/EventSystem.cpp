#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/PointerHandler.h"

namespace Engine {

EventSystem& EventSystem::Get() {
    static EventSystem system;
    return system;
}

void EventSystem::Reset() {
    hovered_ = nullptr;
    pressed_ = nullptr;
    wasPressed_ = false;
}

Component* EventSystem::Pick(Vec2 screen) const {
    // The last drawn (latest created) element on top wins.
    Component* best = nullptr;
    for (RectTransform* rect : Runtime::scene().FindObjectsOfType<RectTransform>()) {
        GameObject& g = rect->gameObject();
        if (!CanvasGroup::BlocksRaycasts(g)) continue;
        for (auto& c : g.components())
            if (!c->IsDestroyed() && c->IsActiveAndEnabled() && dynamic_cast<PointerHandler*>(c.get()) &&
                rect->Contains(screen))
                best = c.get();
    }
    return best;
}

void EventSystem::Process(Vec2 screen, bool pressed, bool pointerPresent) {
    Component* now = pointerPresent ? Pick(screen) : nullptr;
    // A release goes to the element that took the press, before a lifted finger leaves it.
    if (!pressed && wasPressed_) {
        if (auto* h = dynamic_cast<PointerHandler*>(pressed_.Get())) h->OnPointerUp();
        pressed_ = nullptr;
    }
    if (now != hovered_.Get()) {
        if (auto* h = dynamic_cast<PointerHandler*>(hovered_.Get())) h->OnPointerExit();
        hovered_ = now;
        if (auto* h = dynamic_cast<PointerHandler*>(now)) h->OnPointerEnter();
    }
    if (pressed && !wasPressed_) {
        pressed_ = hovered_;
        if (auto* h = dynamic_cast<PointerHandler*>(pressed_.Get())) h->OnPointerDown();
    }
    wasPressed_ = pressed;
}

}  // namespace Engine
