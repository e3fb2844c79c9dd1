/*
 * A plain colour value that can be built, blended and compared at compile time; channels are
 * stored as given, without clamping.
 */
#pragma once

namespace Engine {

// A colour of four floats in 0..1.
struct Rgba {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Rgba() = default;
    constexpr Rgba(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    constexpr Rgba WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // t is not clamped: 0 gives x, 0.5 the midpoint, and 1.5 goes past y.
    static constexpr Rgba Lerp(Rgba x, Rgba y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                x.a + (y.a - x.a) * t};
    }
    constexpr bool operator==(const Rgba&) const = default;

    static constexpr Rgba White() { return {1, 1, 1, 1}; }
    static constexpr Rgba Black() { return {0, 0, 0, 1}; }
    static constexpr Rgba Clear() { return {0, 0, 0, 0}; }
};

}  // namespace Engine
