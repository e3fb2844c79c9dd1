#include "engine/render/FrameBlur.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Engine {

namespace {

// Three box widths whose sequence matches a gaussian of that sigma.
std::array<int, 3> BoxRadii(float sigma) {
    constexpr int n = 3;
    const float ideal = std::sqrt(12.0f * sigma * sigma / n + 1.0f);
    int wl = static_cast<int>(std::floor(ideal));
    if (wl % 2 == 0) --wl;
    const int wu = wl + 2;
    const float mIdeal = (12.0f * sigma * sigma - n * wl * wl - 4.0f * n * wl - 3.0f * n) / (-4.0f * wl - 4.0f);
    const int m = static_cast<int>(std::lround(mIdeal));
    std::array<int, 3> r{};
    for (int i = 0; i < n; ++i) r[static_cast<size_t>(i)] = ((i < m ? wl : wu) - 1) / 2;
    return r;
}

inline uint32_t Lerp(uint32_t p, uint32_t q, uint32_t w) {  // w in 0..256
    const uint32_t rb = (((p & 0xFF00FF) * (256 - w) + (q & 0xFF00FF) * w) >> 8) & 0xFF00FF;
    const uint32_t ag = (((p >> 8) & 0xFF00FF) * (256 - w) + ((q >> 8) & 0xFF00FF) * w) & 0xFF00FF00;
    return rb | ag;
}

}  // namespace

// Running sums along each row, the edge pixel repeated outside the image.
void FrameBlur::BoxRows(Bitmap& img, int r) {
    if (r <= 0) return;
    const int w = img.width();
    const uint32_t div = static_cast<uint32_t>(2 * r + 1);
    const uint32_t inv = (1u << 24) / div;  // sums times inv, shifted, divide without division
    line_.resize(static_cast<size_t>(w));
    for (int y = 0; y < img.height(); ++y) {
        uint32_t* row = img.Row(y);
        std::copy(row, row + w, line_.begin());
        uint32_t s[4] = {0, 0, 0, 0};
        auto addPx = [&s](uint32_t p, int sign) {
            for (int ch = 0; ch < 4; ++ch)
                s[ch] += static_cast<uint32_t>(sign) * ((p >> (8 * ch)) & 0xFF);
        };
        auto at = [&](int x) { return line_[static_cast<size_t>(std::clamp(x, 0, w - 1))]; };
        for (int x = -r; x <= r; ++x) addPx(at(x), 1);
        for (int x = 0; x < w; ++x) {
            row[x] = Bitmap::Pack(static_cast<uint8_t>((s[0] * inv) >> 24), static_cast<uint8_t>((s[1] * inv) >> 24),
                                  static_cast<uint8_t>((s[2] * inv) >> 24), static_cast<uint8_t>((s[3] * inv) >> 24));
            addPx(at(x + r + 1), 1);
            addPx(at(x - r), -1);
        }
    }
}

// Column sums kept for a whole row at a time, so the walk stays row by row in memory.
void FrameBlur::BoxColumns(Bitmap& img, int r) {
    if (r <= 0) return;
    const int w = img.width(), h = img.height();
    const uint32_t div = static_cast<uint32_t>(2 * r + 1);
    const uint32_t inv = (1u << 24) / div;
    sums_.assign(static_cast<size_t>(w) * 4, 0);
    Bitmap src = img;  // the passes read the unblurred rows
    auto addRow = [&](int y, int sign) {
        const uint32_t* row = src.Row(std::clamp(y, 0, h - 1));
        uint32_t* s = sums_.data();
        for (int x = 0; x < w; ++x, s += 4) {
            const uint32_t p = row[x];
            s[0] += static_cast<uint32_t>(sign) * (p & 0xFF);
            s[1] += static_cast<uint32_t>(sign) * ((p >> 8) & 0xFF);
            s[2] += static_cast<uint32_t>(sign) * ((p >> 16) & 0xFF);
            s[3] += static_cast<uint32_t>(sign) * (p >> 24);
        }
    };
    for (int y = -r; y <= r; ++y) addRow(y, 1);
    for (int y = 0; y < h; ++y) {
        uint32_t* out = img.Row(y);
        const uint32_t* s = sums_.data();
        for (int x = 0; x < w; ++x, s += 4)
            out[x] = Bitmap::Pack(static_cast<uint8_t>((s[0] * inv) >> 24), static_cast<uint8_t>((s[1] * inv) >> 24),
                                  static_cast<uint8_t>((s[2] * inv) >> 24), static_cast<uint8_t>((s[3] * inv) >> 24));
        addRow(y + r + 1, 1);
        addRow(y - r, -1);
    }
}

void FrameBlur::Apply(Bitmap& image, float sigmaX, float sigmaY) {
    if (image.empty() || (sigmaX < 0.3f && sigmaY < 0.3f)) return;
    // Work at a reduced size while the blur stays wider than ~1.2 working pixels: the result is the
    // same to the eye, at a fraction of the cost.
    const int k = std::clamp(static_cast<int>(std::min(sigmaX, sigmaY) / 1.2f), 1, 8);
    Bitmap* work = &image;
    if (k > 1) {
        const int w = (image.width() + k - 1) / k, h = (image.height() + k - 1) / k;
        small_.Resize(w, h);
        for (int y = 0; y < h; ++y) {
            uint32_t* o = small_.Row(y);
            for (int x = 0; x < w; ++x) {
                uint32_t s[4] = {0, 0, 0, 0};
                uint32_t n = 0;
                for (int yy = y * k; yy < std::min(image.height(), y * k + k); ++yy) {
                    const uint32_t* row = image.Row(yy);
                    for (int xx = x * k; xx < std::min(image.width(), x * k + k); ++xx, ++n)
                        for (int ch = 0; ch < 4; ++ch) s[ch] += (row[xx] >> (8 * ch)) & 0xFF;
                }
                o[x] = Bitmap::Pack(static_cast<uint8_t>(s[0] / n), static_cast<uint8_t>(s[1] / n),
                                    static_cast<uint8_t>(s[2] / n), static_cast<uint8_t>(s[3] / n));
            }
        }
        work = &small_;
    }
    // The reduction and the enlargement already blur by about a box of k pixels.
    const float kk = static_cast<float>(k);
    auto working = [kk](float sigma) {
        const float v = sigma * sigma - (kk * kk - 1.0f) / 6.0f;
        return v > 0 ? std::sqrt(v) / kk : 0.0f;
    };
    const auto rx = BoxRadii(working(sigmaX)), ry = BoxRadii(working(sigmaY));
    for (int i = 0; i < 3; ++i) {
        BoxRows(*work, rx[static_cast<size_t>(i)]);
        BoxColumns(*work, ry[static_cast<size_t>(i)]);
    }
    if (k == 1) return;
    // Back to full size, bilinear, sampling the small image at each pixel's centre.
    const int sw = small_.width(), sh = small_.height();
    const float inv = 1.0f / kk;
    line_.resize(static_cast<size_t>(image.width()) * 2);
    std::vector<uint32_t>& cols = line_;  // pairs of (index, weight) per column
    for (int x = 0; x < image.width(); ++x) {
        const float fx = std::max(0.0f, (static_cast<float>(x) + 0.5f) * inv - 0.5f);
        const int i0 = std::min(static_cast<int>(fx), sw - 1);
        cols[2 * static_cast<size_t>(x)] = static_cast<uint32_t>(i0);
        cols[2 * static_cast<size_t>(x) + 1] = static_cast<uint32_t>((fx - static_cast<float>(i0)) * 256.0f);
    }
    for (int y = 0; y < image.height(); ++y) {
        const float fy = std::max(0.0f, (static_cast<float>(y) + 0.5f) * inv - 0.5f);
        const int j0 = std::min(static_cast<int>(fy), sh - 1), j1 = std::min(j0 + 1, sh - 1);
        const uint32_t wy = static_cast<uint32_t>((fy - static_cast<float>(j0)) * 256.0f);
        const uint32_t* r0 = small_.Row(j0);
        const uint32_t* r1 = small_.Row(j1);
        uint32_t* out = image.Row(y);
        for (int x = 0; x < image.width(); ++x) {
            const uint32_t i0 = cols[2 * static_cast<size_t>(x)];
            const uint32_t i1 = std::min(i0 + 1, static_cast<uint32_t>(sw - 1));
            const uint32_t wx = cols[2 * static_cast<size_t>(x) + 1];
            out[x] = Lerp(Lerp(r0[i0], r0[i1], wx), Lerp(r1[i0], r1[i1], wx), wy);
        }
    }
}

}  // namespace Engine
