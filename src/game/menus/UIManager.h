#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Zentrel {

class Layer;

// Holds the UI layers and the UI-wide state: which layer gets navigation, and whether a menu
// is animating (buttons ignore releases meanwhile).
class UIManager : public Engine::Component {
public:
    static inline Engine::Ref<UIManager> instance;
    static inline Engine::Ref<Layer> currentLayer;
    static inline bool isMenuMoving = false;

    Engine::Ref<Layer> menuLayer;
    Engine::Ref<Layer> sandboxLayer;

    void OnEnable() override { instance = this; }
};

}  // namespace Zentrel
