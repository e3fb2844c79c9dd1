#pragma once

#include "engine/core/Component.h"

namespace Engine {

// An image effect on a camera: while enabled, the world that camera draws is blurred before the UI
// goes on top. The working image is 3840 x 2160 halved `downsample` times, and the blur passes run
// `blurIterations` + 1 times, pass i spreading its taps i working texels apart; the software target
// reproduces that amount of blur at the target's own size. Off until enabled.
class Blur : public Component {
public:
    int downsample = 0;
    int blurIterations = 1;

    Blur() { SetEnabled(false); }

    // The blur's standard deviation in working texels for that many iterations, and the working
    // size: what the drawing code needs to reproduce the effect at any target size.
    static float SigmaFor(int blurIterations);
    static int WorkingWidth(int downsample) { return 3840 >> Clamped(downsample); }
    static int WorkingHeight(int downsample) { return 2160 >> Clamped(downsample); }

private:
    static int Clamped(int d) { return d < 0 ? 0 : d > 11 ? 11 : d; }
};

}  // namespace Engine
