#include "engine/render/FrameBlur.h"

#include <algorithm>
#include <array>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Engine {

namespace {

using Pixel = FrameBlur::Pixel;

// Small enough to live in registers; the compiler turns each into one vector operation.
inline Pixel operator+(Pixel a, Pixel b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
inline Pixel operator-(Pixel a, Pixel b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
inline Pixel operator*(Pixel a, float k) {
    return {a.r * k, a.g * k, a.b * k, a.a * k};
}

inline Pixel Unpack(uint32_t p) {
    return {static_cast<float>(p & 0xFF), static_cast<float>((p >> 8) & 0xFF),
            static_cast<float>((p >> 16) & 0xFF), static_cast<float>(p >> 24)};
}

inline uint32_t Pack(Pixel p) {
#if defined(__SSE2__)
    // Round, saturate to 0..255 and pack the four channels in three instructions.
    const __m128i i = _mm_cvtps_epi32(_mm_loadu_ps(&p.r));
    const __m128i w = _mm_packs_epi32(i, i);
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(w, w)));
#else
    auto c = [](float v) { return static_cast<uint32_t>(std::clamp(v + 0.5f, 0.0f, 255.0f)); };
    return c(p.r) | c(p.g) << 8 | c(p.b) << 16 | c(p.a) << 24;
#endif
}

// Three box widths whose sequence matches a gaussian of that sigma.
std::array<int, 3> BoxRadii(float sigma) {
    constexpr int n = 3;
    const float ideal = std::sqrt(12.0f * sigma * sigma / n + 1.0f);
    int wl = static_cast<int>(std::floor(ideal));
    if (wl % 2 == 0) --wl;
    const int wu = wl + 2;
    const float mIdeal =
        (12.0f * sigma * sigma - n * wl * wl - 4.0f * n * wl - 3.0f * n) / (-4.0f * wl - 4.0f);
    const int m = static_cast<int>(std::lround(mIdeal));
    std::array<int, 3> r{};
    for (int i = 0; i < n; ++i) r[static_cast<size_t>(i)] = ((i < m ? wl : wu) - 1) / 2;
    return r;
}

}  // namespace

// The frame averaged over k x k blocks, into the working image. Channels add up in pairs inside
// 32-bit words (red with blue, green with alpha): 64 pixels of 255 still fit in 16 bits.
void FrameBlur::Reduce(const Bitmap& image, int k) {
    w_ = (image.width() + k - 1) / k;
    h_ = (image.height() + k - 1) / k;
    work_.resize(static_cast<size_t>(w_) * h_);
    for (int y = 0; y < h_; ++y) {
        const int y0 = y * k, y1 = std::min(image.height(), y0 + k);
        Pixel* out = work_.data() + static_cast<size_t>(y) * w_;
        for (int x = 0; x < w_; ++x) {
            const int x0 = x * k, x1 = std::min(image.width(), x0 + k);
            uint32_t rb = 0, ag = 0;
            for (int yy = y0; yy < y1; ++yy) {
                const uint32_t* row = image.Row(yy);
                for (int xx = x0; xx < x1; ++xx) {
                    rb += row[xx] & 0x00FF00FF;
                    ag += (row[xx] >> 8) & 0x00FF00FF;
                }
            }
            const float inv = 1.0f / static_cast<float>((y1 - y0) * (x1 - x0));
            out[x] = Pixel{static_cast<float>(rb & 0xFFFF), static_cast<float>(ag & 0xFFFF),
                           static_cast<float>(rb >> 16), static_cast<float>(ag >> 16)} *
                     inv;
        }
    }
}

// Back to full size, bilinear, sampling the working image at each pixel's centre.
void FrameBlur::Enlarge(Bitmap& image, int k) const {
    const float inv = 1.0f / static_cast<float>(k);
    std::vector<Pixel> rowMix(static_cast<size_t>(w_));
    std::vector<int> i0s(static_cast<size_t>(image.width()));
    std::vector<float> wxs(static_cast<size_t>(image.width()));
    for (int x = 0; x < image.width(); ++x) {
        const float fx = std::max(0.0f, (static_cast<float>(x) + 0.5f) * inv - 0.5f);
        const int i0 = std::min(static_cast<int>(fx), w_ - 1);
        i0s[static_cast<size_t>(x)] = i0;
        wxs[static_cast<size_t>(x)] = fx - static_cast<float>(i0);
    }
    for (int y = 0; y < image.height(); ++y) {
        const float fy = std::max(0.0f, (static_cast<float>(y) + 0.5f) * inv - 0.5f);
        const int j0 = std::min(static_cast<int>(fy), h_ - 1), j1 = std::min(j0 + 1, h_ - 1);
        const float wy = fy - static_cast<float>(j0);
        const Pixel* r0 = work_.data() + static_cast<size_t>(j0) * w_;
        const Pixel* r1 = work_.data() + static_cast<size_t>(j1) * w_;
        for (int x = 0; x < w_; ++x) rowMix[static_cast<size_t>(x)] = r0[x] + (r1[x] - r0[x]) * wy;
        uint32_t* out = image.Row(y);
        for (int x = 0; x < image.width(); ++x) {
            const int i0 = i0s[static_cast<size_t>(x)], i1 = std::min(i0 + 1, w_ - 1);
            const Pixel a = rowMix[static_cast<size_t>(i0)], b = rowMix[static_cast<size_t>(i1)];
            out[x] = Pack(a + (b - a) * wxs[static_cast<size_t>(x)]);
        }
    }
}

// A running sum along each row; the edge pixel repeats outside the image.
void FrameBlur::BoxRows(int r) {
    if (r <= 0) return;
    const float inv = 1.0f / static_cast<float>(2 * r + 1);
    line_.resize(static_cast<size_t>(w_ + 2 * r + 2));
    for (int y = 0; y < h_; ++y) {
        Pixel* row = work_.data() + static_cast<size_t>(y) * w_;
        // The row with r + 1 copies of its edge pixels on either side.
        for (int i = 0; i <= r; ++i) line_[static_cast<size_t>(i)] = row[0];
        std::copy(row, row + w_, line_.begin() + r + 1);
        for (int i = 0; i <= r; ++i) line_[static_cast<size_t>(w_ + r + 1 + i)] = row[w_ - 1];
        const Pixel* in = line_.data() + r + 1;  // in[x] is row[x], defined from -r - 1 to w + r
        Pixel sum{0, 0, 0, 0};
        for (int x = -r - 1; x < r; ++x) sum = sum + in[x];
        for (int x = 0; x < w_; ++x) {
            sum = sum + in[x + r] - in[x - r - 1];
            row[x] = sum * inv;
        }
    }
}

// Column sums kept for a whole row at a time, so the walk stays row by row in memory.
void FrameBlur::BoxColumns(int r) {
    if (r <= 0) return;
    const float inv = 1.0f / static_cast<float>(2 * r + 1);
    spare_.resize(work_.size());
    line_.assign(static_cast<size_t>(w_), Pixel{0, 0, 0, 0});
    auto rowAt = [this](int y) {
        return work_.data() + static_cast<size_t>(std::clamp(y, 0, h_ - 1)) * w_;
    };
    Pixel* sum = line_.data();
    for (int y = -r - 1; y < r; ++y) {
        const Pixel* in = rowAt(y);
        for (int x = 0; x < w_; ++x) sum[x] = sum[x] + in[x];
    }
    for (int y = 0; y < h_; ++y) {
        const Pixel* add = rowAt(y + r);
        const Pixel* sub = rowAt(y - r - 1);
        Pixel* out = spare_.data() + static_cast<size_t>(y) * w_;
        for (int x = 0; x < w_; ++x) {
            sum[x] = sum[x] + add[x] - sub[x];
            out[x] = sum[x] * inv;
        }
    }
    work_.swap(spare_);
}

void FrameBlur::Apply(Bitmap& image, float sigmaX, float sigmaY) {
    if (image.empty() || (sigmaX < 0.4f && sigmaY < 0.4f)) return;
    // Work at a reduced size, at least half, while the blur stays about as wide as a working pixel:
    // the result is the same to the eye at a fraction of the cost and memory. Halving and doubling
    // alone blur by about 0.7 pixels, all a slight blur needs.
    const int k = std::clamp(static_cast<int>(std::min(sigmaX, sigmaY) / 0.9f), 2, 8);
    Reduce(image, k);
    // The reduction and the enlargement already blur by about a box of k pixels each.
    const float kk = static_cast<float>(k);
    auto working = [kk](float sigma) {
        const float v = sigma * sigma - (kk * kk - 1.0f) / 6.0f;
        return v > 0 ? std::sqrt(v) / kk : 0.0f;
    };
    const auto rx = BoxRadii(working(sigmaX)), ry = BoxRadii(working(sigmaY));
    for (size_t i = 0; i < 3; ++i) {
        BoxRows(rx[i]);
        BoxColumns(ry[i]);
    }
    Enlarge(image, k);
}

void FrameBlur::Release() {
    work_ = {};
    spare_ = {};
    line_ = {};
    w_ = h_ = 0;
}

}  // namespace Engine
