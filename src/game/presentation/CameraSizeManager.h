#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace Zentrel {

// Keeps the 16:9 board fully visible on any screen shape, plus a per-mode zoom.
class CameraSizeManager : public Engine::Component {
public:
    static constexpr float gameAspectRatio = 1.7777778f;
    static inline float additiveSize = 0.0f;

    Engine::Ref<Engine::SpriteRenderer> noiseSprite;
    float initCameraSize = 5.0f;

    static void SetAdditiveSize(float targetSize);
    // The orthographic size for a screen shape, authored size and extra zoom.
    static float CameraSizeFor(float aspect, float initSize, float additive);

    void Awake() override;
    void FixedUpdate() override;
};

}  // namespace Zentrel
