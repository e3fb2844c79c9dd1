#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/render/RectTransform.h"
#include "engine/tween/Tween.h"

namespace Zentrel {

class InputManager;

// The maker's splash: the logo grows, rises and spins, the word-mark fades in, the splash fades
// out, the input router wakes and the game scene loads.
class HalvekOpening : public Engine::Component {
public:
    static constexpr int kGameScene = 1;

    Engine::Ref<Engine::RectTransform> logo;
    Engine::Ref<Engine::Image> halvekText;
    Engine::Ref<Engine::CanvasGroup> halvekCanvas;
    Engine::Ref<Engine::CanvasGroup> mainCanvas;
    Engine::Ref<InputManager> inputManager;
    Engine::TweenPtr rotateTween;

    void Start() override;
    void OnDestroy() override;

private:
    Engine::TweenPtr sequence_;
};

}  // namespace Zentrel
