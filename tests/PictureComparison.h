#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/render/Bitmap.h"

namespace Engine::Testing {

// How far two pictures of the same size are apart. The mean colour of each of 16 x 9 regions:
// close pictures have close means, whatever the sampling details at the edges. And the share of
// single pixels far apart, which a missing or misplaced small piece shows even where a region's
// mean hides it.
struct Comparison {
    float worst = 0;     // the largest difference of a region's mean channel, 0..255
    float mean = 0;      // the mean of those differences
    float farShare = 0;  // of the pixels, those with a channel more than kFar apart
    static constexpr int kFar = 64;
};

inline Comparison Compare(const Bitmap& a, const Bitmap& b) {
    constexpr int kCols = 16, kRows = 9;
    Comparison c;
    long far = 0;
    for (int ry = 0; ry < kRows; ++ry)
        for (int rx = 0; rx < kCols; ++rx) {
            double sa[3] = {}, sb[3] = {};
            const int x0 = rx * a.width() / kCols, x1 = (rx + 1) * a.width() / kCols;
            const int y0 = ry * a.height() / kRows, y1 = (ry + 1) * a.height() / kRows;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    const Rgba32 p = a.StraightAt(x, y), q = b.StraightAt(x, y);
                    sa[0] += p.r, sa[1] += p.g, sa[2] += p.b;
                    sb[0] += q.r, sb[1] += q.g, sb[2] += q.b;
                    far += std::abs(p.r - q.r) > Comparison::kFar ||
                           std::abs(p.g - q.g) > Comparison::kFar ||
                           std::abs(p.b - q.b) > Comparison::kFar;
                }
            const double n = static_cast<double>((x1 - x0) * (y1 - y0));
            float d = 0;
            for (int k = 0; k < 3; ++k)
                d = std::max(d, static_cast<float>(std::fabs(sa[k] - sb[k]) / n));
            c.worst = std::max(c.worst, d);
            c.mean += d / (kCols * kRows);
        }
    c.farShare = static_cast<float>(far) / static_cast<float>(std::max(1, a.width() * a.height()));
    return c;
}

}  // namespace Engine::Testing
