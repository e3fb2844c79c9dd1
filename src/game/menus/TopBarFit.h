#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/RectTransform.h"

namespace Zentrel {

// Keeps the top of the game screen whole when the player's text and button size leaves the canvas
// too narrow for it: the top-left group (the menu button, and the menu that grows from it) and the
// top-right group (the game buttons) shrink together about their corners, just enough that
// neither reaches the hearts in the middle and the open menu's row stays on screen. At the sizes
// that fit they keep their full size.
class TopBarFit : public Engine::Component {
public:
    Engine::Ref<Engine::RectTransform> topLeft, topRight;
    float gap = 40;     // canvas units kept free between a group and the hearts
    float margin = 40;  // and between the open menu's row and the screen's right edge

    void LateUpdate() override;

    // The scale for both groups: their widths from their corners and the room the hearts take
    // in the middle (half its width), all at full size in canvas units, and the widest the menu's
    // row reaches from the left edge when open.
    static float ScaleFor(float canvasWidth, float leftWidth, float rightWidth, float heartsHalf,
                          float menuRowEnd, float gap, float margin);

private:
    Engine::Ref<Engine::Camera> camera_;
};

}  // namespace Zentrel
