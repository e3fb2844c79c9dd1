/*
 * Derives the canvas scale and size from the screen size.
 */
#include "engine/render/Canvas.h"

#include <cmath>

#include "engine/render/Camera.h"

namespace Engine {

float Canvas::ScaleFactorFor(Vec2 screen, Vec2 reference, float match) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1.0f;
    const float logW = std::log2(screen.x / reference.x);
    const float logH = std::log2(screen.y / reference.y);
    // Blending logarithms gives a weighted geometric mean: double width at the reference height
    // with match 0.5 gives about 1.41, before uiScale.
    return std::exp2(logW + (logH - logW) * match) * uiScale;
}

float Canvas::scaleFactor() const {
    return ScaleFactor(Camera::screenSize);
}

Vec2 Canvas::size() const {
    return Size(Camera::screenSize);
}

}  // namespace Engine
