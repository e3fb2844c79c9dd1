#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"

namespace Engine {

// The root of a UI: its children with a RectTransform are laid out in canvas units and drawn over
// the world. The canvas scales with the screen like a "scale with screen size" scaler matching
// width and height half and half: the scale factor is the geometric mean of width / 1920 and
// height / 1080, so a 16:9 screen shows exactly 1920 x 1080 units, a 4:3 one a little more height
// and less width, and neither axis is ever cropped by much. The canvas's own rectangle is the
// whole screen with its pivot at the centre.
class Canvas : public Component {
public:
    Vec2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0.5f;  // 0: follow the width, 1: follow the height
    int sortingOrder = 0;             // canvases draw in this order, then by creation
    // The player's text and button size, 1 to 2: it multiplies every canvas's scale factor, so
    // the UI grows about its anchors and the canvas shows fewer units.
    static inline float uiScale = 1.0f;

    // Screen pixels per canvas unit, and the canvas size in units, for a screen of that size.
    float ScaleFactor(Vec2 screenSize) const {
        return ScaleFactorFor(screenSize, referenceResolution, matchWidthOrHeight);
    }
    static float ScaleFactorFor(Vec2 screenSize, Vec2 reference = {1920, 1080}, float match = 0.5f);
    Vec2 Size(Vec2 screenSize) const { return screenSize / ScaleFactor(screenSize); }
    // The same for the current screen (Camera::screenSize).
    float scaleFactor() const;
    Vec2 size() const;
    // Screen pixels (origin bottom-left) to canvas units (origin bottom-left), for the current
    // screen.
    Vec2 ScreenToCanvas(Vec2 screenPoint) const { return screenPoint / scaleFactor(); }
};

}  // namespace Engine
