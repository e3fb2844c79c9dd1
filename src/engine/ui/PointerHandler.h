#pragma once

namespace Engine {

// What the UI event system tells an element under the pointer. A component that wants pointer
// events derives from this as well as from Component; its object needs a RectTransform, or in the
// scene below the UI an enabled collider.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerEnter() {}
    virtual void OnPointerExit() {}
    virtual void OnPointerDown() {}
    // Delivered to the element that received the press, wherever the pointer is now.
    virtual void OnPointerUp() {}
};

}  // namespace Engine
