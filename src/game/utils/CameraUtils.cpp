/*
 * Sizes a rectangle to the camera's view, converts points between world and canvas, and shakes the
 * camera. Both conversions pass through viewport fractions of the second camera found, and answer
 * a default point when there are fewer than two. A shake ends with the camera's position rounded.
 */
#include "game/utils/CameraUtils.h"

#include "engine/core/Runtime.h"
#include "engine/core/TransformTweens.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "game/utils/VectorUtils.h"

namespace Halvek::Utils {

Engine::Vec2 CameraUtils::GetAspectRatio(const Engine::Camera& camera) {
    // 2.25 is the doubled half-height plus an eighth: size 4 shows 8 units and gives 9.
    const float s = camera.orthographicSize * 2.25f;
    return {camera.Aspect() * s, s};
}

Engine::Vec2 CameraUtils::WorldToCanvas(const Engine::Canvas& canvas, Engine::Vec2 worldPosition) {
    auto cameras = Engine::Runtime::scene().FindObjectsOfType<Engine::Camera>();
    if (cameras.size() < 2) return {};
    const Engine::Vec2 viewport = cameras[1]->WorldToViewportPoint(worldPosition);
    const Engine::Vec2 size = canvas.size();
    // Taking off half the size moves the origin to the centre: x 0.75 on width 800 gives 600 - 400
    // = 200.
    return {viewport.x * size.x - size.x * 0.5f, viewport.y * size.y - size.y * 0.5f};
}

Engine::Vec2 CameraUtils::CanvasToWorld(const Engine::Canvas& canvas, Engine::Vec2 canvasPoint) {
    auto cameras = Engine::Runtime::scene().FindObjectsOfType<Engine::Camera>();
    const Engine::Vec2 size = canvas.size();
    if (cameras.size() < 2 || size.x <= 0 || size.y <= 0) return {};
    return cameras[1]->ViewportToWorldPoint({canvasPoint.x / size.x, canvasPoint.y / size.y});
}

void CameraUtils::ShakeCamera(float duration, float strength) {
    // The player asked for a still screen.
    if (stillScreen && stillScreen()) return;
    auto* camera = Engine::Runtime::scene().FindObjectOfType<Engine::Camera>();
    if (!camera) return;
    Engine::Transform& t = camera->transform();
    // A shake asked for during another is dropped, not queued.
    if (Engine::TransformTweens::IsTweening(t)) return;
    Engine::Transform* tp = &t;
    Engine::TransformTweens::ShakePosition(t, duration, {strength, strength, 0}, 50, 90.0f, false)
        ->SetEase(Engine::Ease::OutExpo)
        .OnComplete([tp] { tp->SetPosition(VectorUtils::RoundVector(tp->position())); });
}

}  // namespace Halvek::Utils
