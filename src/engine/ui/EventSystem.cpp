#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Renderer.h"
#include "engine/ui/PointerHandler.h"

namespace Engine {

EventSystem& EventSystem::Get() {
    static EventSystem system;
    return system;
}

void EventSystem::Reset() {
    uiHandlers_.clear();
    handlersVersion_ = 0;
    hovered_ = nullptr;
    pressed_ = nullptr;
    wasPressed_ = false;
}

namespace {

// Whether p lies inside the convex polygon (either winding); the edge counts.
bool Inside(const std::vector<Vec2>& polygon, Vec2 p) {
    bool left = false, right = false;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        left = left || cross > 0;
        right = right || cross < 0;
    }
    return !polygon.empty() && !(left && right);
}

}  // namespace

Component* EventSystem::Pick(Vec2 screen) {
    Scene& scene = Runtime::scene();
    if (handlersVersion_ != scene.version()) {
        uiHandlers_.clear();
        for (RectTransform* rect : scene.FindObjectsOfType<RectTransform>())
            for (auto& c : rect->gameObject().components())
                if (!c->IsDestroyed() && CachedCast<PointerHandler>(c.get()))
                    uiHandlers_.push_back(
                        {rect, c.get(), CanvasGroup::GroupsUpward(rect->gameObject())});
        handlersVersion_ = scene.version();
    }
    // The last drawn (latest created) element on top wins: the search starts from the top.
    for (auto ui = uiHandlers_.rbegin(); ui != uiHandlers_.rend(); ++ui)
        if (ui->handler->IsActiveAndEnabled() && CanvasGroup::BlocksRaycasts(ui->groupsUpward) &&
            ui->rect->Contains(screen))
            return ui->handler;
    Component* best = nullptr;
    // Below the UI, a scene object takes the pointer through an enabled collider of its own.
    const Camera* camera = Renderer::MainCamera(scene);
    if (!camera) return nullptr;
    const Vec2 world = camera->ScreenToWorldPoint(screen);
    for (Collider2D* collider : scene.FindObjectsOfType<Collider2D>()) {
        if (!collider->IsActiveAndEnabled() || !Inside(collider->WorldPolygon(), world)) continue;
        for (auto& c : collider->gameObject().components())
            if (c->IsActiveAndEnabled() && CachedCast<PointerHandler>(c.get()))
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
