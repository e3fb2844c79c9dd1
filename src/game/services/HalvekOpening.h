#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/render/RectTransform.h"
#include "engine/tween/Tween.h"
#include "game/input/AnyInput.h"

namespace Zentrel {

class InputRouter;

// The maker's splash: the logo grows, rises and spins, the word-mark fades in, the splash fades
// out, the input router wakes and the game scene loads. Once a start has shown it whole, any key
// of a later start skips to the fade.
class HalvekOpening : public Engine::Component {
public:
    static constexpr int kGameScene = 1;

    Engine::Ref<Engine::RectTransform> logo;
    Engine::Ref<Engine::Image> halvekText;
    Engine::Ref<Engine::CanvasGroup> halvekCanvas;
    Engine::Ref<Engine::CanvasGroup> mainCanvas;
    Engine::Ref<InputRouter> inputManager;
    Engine::TweenPtr rotateTween;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The last step: the splash fades out, then the game scene loads.
    Engine::TweenPtr FadeOut();

    Engine::TweenPtr sequence_;
    Engine::TweenPtr fadeTween_;
    std::unique_ptr<AnyInput> skip_;
    bool skipRequested_ = false;
    bool fading_ = false;
};

}  // namespace Zentrel
