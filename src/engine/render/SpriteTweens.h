#pragma once

#include "engine/core/Vec2.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"

namespace Engine {

// Tweens of a sprite renderer's colour, alpha and drawn size; they target the renderer.
class SpriteTweens {
public:
    static TweenPtr Fade(SpriteRenderer& r, float alpha, float duration);
    static TweenPtr Color(SpriteRenderer& r, Rgba end, float duration);
    static TweenPtr Size(SpriteRenderer& r, Vec2 end, float duration);
};

}  // namespace Engine
