#include "engine/render/Canvas.h"

#include <cmath>

#include "engine/render/Camera.h"

namespace Engine {

float Canvas::ScaleFactor(Vec2 screen) const {
    if (screen.x <= 0 || screen.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0)
        return 1.0f;
    const float logW = std::log2(screen.x / referenceResolution.x);
    const float logH = std::log2(screen.y / referenceResolution.y);
    return std::exp2(logW + (logH - logW) * matchWidthOrHeight);
}

float Canvas::scaleFactor() const { return ScaleFactor(Camera::screenSize); }

Vec2 Canvas::size() const { return Size(Camera::screenSize); }

}  // namespace Engine
