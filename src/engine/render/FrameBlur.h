#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Bitmap.h"

namespace Engine {

// A gaussian blur of a whole frame, fast enough to run every frame behind a menu: the frame is
// reduced by a whole factor while the blur is wide enough to hide it, blurred by three running box
// passes per direction (a close match of a gaussian), and scaled back up bilinearly.
class FrameBlur {
public:
    // Blurs `image` in place with these standard deviations, in pixels.
    void Apply(Bitmap& image, float sigmaX, float sigmaY);

private:
    void BoxRows(Bitmap& img, int radius);
    void BoxColumns(Bitmap& img, int radius);

    Bitmap small_;
    std::vector<uint32_t> line_;
    std::vector<uint32_t> sums_;
};

}  // namespace Engine
