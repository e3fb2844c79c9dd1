/*
 * Fits every camera to the window on each fixed step, from the size read at Awake and a shared
 * extra zoom that a tween moves. Without a noise sprite the step returns early and leaves the
 * cameras alone.
 */
#include "game/presentation/CameraSizeManager.h"

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/state/PlayerOptions.h"

namespace Zentrel {

void CameraSizeManager::SetAdditiveSize(float targetSize) {
    Engine::Tweens::To<float>([] { return additiveSize; }, [](float v) { additiveSize = v; },
                              targetSize, 0.5f)
        ->SetEase(Engine::Ease::InOutBack, 2.5f)
        .SetTarget(&additiveSize);
}

float CameraSizeManager::CameraSizeFor(float c, float initSize, float additive) {
    // On a narrow screen the size grows to keep the width: 5 at aspect 1.333 gives 8.889 / 1.333,
    // about 6.67. Both formulas agree at 16:9.
    if (c < gameAspectRatio) return (initSize * gameAspectRatio + additive) / c;
    return initSize + additive / gameAspectRatio;
}

void CameraSizeManager::Awake() {
    if (auto* cam = Engine::Runtime::scene().FindObjectOfType<Engine::Camera>())
        initCameraSize = cam->orthographicSize;
}

void CameraSizeManager::FixedUpdate() {
    if (!noiseSprite) return;
    auto cameras = Engine::Runtime::scene().FindObjectsOfType<Engine::Camera>();
    if (cameras.empty()) return;
    const float c = cameras.front()->Aspect();
    // The view is twice the size high, so 2.25 makes the sprite overlap the edges.
    const float s = cameras.front()->orthographicSize * 2.25f;
    noiseSprite->size = {c * s, s};
    // A larger UI needs room at the top: the board steps back as the buttons grow.
    const float size =
        CameraSizeFor(c, initCameraSize, additiveSize) * PlayerOptions::BoardZoomForUiScale();
    for (auto* cam : cameras) cam->orthographicSize = size;
}

}  // namespace Zentrel
