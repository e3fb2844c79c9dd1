#pragma once

#include <vector>

#include "engine/render/Bitmap.h"

namespace Engine {

// A gaussian blur of a whole frame, fast enough to run every frame behind a menu: the frame is
// reduced by a whole factor (at least two) while the blur is wide enough to hide it,
// blurred by three running box passes per direction (a close match of a gaussian), and scaled back
// up bilinearly.
class FrameBlur {
public:
    // Blurs `image` in place with these standard deviations, in pixels.
    void Apply(Bitmap& image, float sigmaX, float sigmaY);
    // Frees the working images (a few megabytes) while no blur is wanted.
    void Release();
    bool holdsMemory() const { return !work_.empty(); }

    // Four channels of a working pixel, premultiplied, 0..255.
    struct Pixel {
        float r, g, b, a;
    };

private:
    void Reduce(const Bitmap& image, int k);
    void Enlarge(Bitmap& image, int k) const;
    void BoxRows(int radius);
    void BoxColumns(int radius);

    int w_ = 0, h_ = 0;
    std::vector<Pixel> work_, spare_, line_;
};

}  // namespace Engine
