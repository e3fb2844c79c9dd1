/*
 * Turns the camera's blur on or off, either at once or by animating its two integer settings.
 * Turning on enables the component before the settings change, and turning off disables it only
 * after they have reached their final values. Without a camera or a blur component the call does
 * nothing.
 */
#include "game/utils/ZentrelUtils.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Blur.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"

namespace Halvek::ZentrelUtils {

void ZentrelUtils::CameraBlur(bool target, float time) {
    auto* camera = Engine::Runtime::scene().FindObjectOfType<Engine::Camera>();
    if (!camera) return;
    auto* blur = camera->gameObject().GetComponent<Engine::Blur>();
    if (!blur) return;
    if (target) blur->SetEnabled(true);
    // The tweens run on after this call, so their callbacks test this reference in case the
    // component is destroyed meanwhile.
    Engine::Ref<Engine::Blur> b(blur);
    const int downsample = target ? 1 : 0, iterations = target ? 2 : 1;
    if (time <= 0) {
        blur->downsample = downsample;
        blur->blurIterations = iterations;
        if (!target) blur->SetEnabled(false);
        return;
    }
    Engine::Tweens::To<int>([b] { return b ? b->downsample : 0; },
                            [b](int v) {
                                if (b) b->downsample = v;
                            },
                            downsample, time)
        ->SetEase(Engine::Ease::Linear)
        .SetTarget(blur);
    // Both tweens last equally long; only this one carries the completion step, so the component
    // is disabled once.
    Engine::Tweens::To<int>([b] { return b ? b->blurIterations : 0; },
                            [b](int v) {
                                if (b) b->blurIterations = v;
                            },
                            iterations, time)
        ->SetEase(Engine::Ease::Linear)
        .SetTarget(blur)
        .OnComplete([b, target] {
            if (b && !target) b->SetEnabled(false);
        });
}

}  // namespace Halvek::ZentrelUtils
