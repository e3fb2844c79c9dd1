#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"

namespace Engine {

class CanvasGroup;
class Component;
class RectTransform;

// Turns the pointer (mouse or primary touch, in screen pixels with the origin at the bottom-left)
// into enter, exit, press and release events on the topmost UI element under it, or else on the
// scene object whose collider is under it.
class EventSystem {
public:
    static EventSystem& Get();

    // Called once per frame by the input layer with the pointer's state.
    void Process(Vec2 screenPosition, bool pressed, bool pointerPresent);
    void Reset();

    // The element under the pointer now, if any.
    Component* hovered() const { return hovered_.Get(); }

private:
    struct UiHandler {
        RectTransform* rect;
        Component* handler;
        std::vector<const CanvasGroup*> groupsUpward;
    };

    Component* Pick(Vec2 screenPosition);

    // The UI's pointer handlers with their rectangles, in the scene search's order, as of the
    // scene's version handlersVersion_: the pointer is tested against them every frame.
    std::vector<UiHandler> uiHandlers_;
    uint64_t handlersVersion_ = 0;

    Ref<Component> hovered_;
    Ref<Component> pressed_;
    bool wasPressed_ = false;
};

}  // namespace Engine
