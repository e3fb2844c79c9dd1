#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/state/ScreenMotion.h"
#include "game/utils/RunningCount.h"

namespace Zentrel {

class InputDeviceInterface;
class Layer;
class LayerMenu;
class LayerSandbox;

// The persistent UI's object: it holds the layers and the UI-wide state, which layer gets
// navigation and whether a menu is animating (buttons ignore releases meanwhile). The animations
// hold the moving state while they run (isMenuMoving.Begin()); everyone else only reads it.
class UIManager : public Engine::Component {
public:
    static inline Engine::Ref<UIManager> instance;
    static inline Engine::Ref<Layer> currentLayer;
    // The screen's motion below the screens, under the name the game knows it by.
    static inline RunningCount& isMenuMoving = ScreenMotion::menuMoving;

    Engine::Ref<LayerMenu> menuLayer;
    Engine::Ref<LayerSandbox> sandboxLayer;
    Engine::Ref<InputDeviceInterface> inputDeviceInterface;

    // A UI that has just woken is closed and still.
    void Awake() override {
        currentLayer = nullptr;
        isMenuMoving.Reset();
    }
    void OnEnable() override { instance = this; }
};

}  // namespace Zentrel
