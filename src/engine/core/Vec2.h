/*
 * Value-type arithmetic for pairs of floats. The binary operators return new vectors and the
 * compound ones change the left side in place, while lengths, distances and equality all go back
 * to SqrMagnitude. Whatever needs std::sqrt is not constexpr; the rest can be used in constant
 * expressions.
 */
#pragma once

#include <cmath>

namespace Engine {

// Two floats: world positions (one cell is one world unit), directions and UI sizes.
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vec2& operator*=(float s) { x *= s; y *= s; return *this; }

    constexpr float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    Vec2 Normalized() const {
        float m = Magnitude();
        // A vector of length 1e-5 or less gives zero instead of being divided by a tiny or zero
        // length, so the result is not always of unit length.
        return m > 1e-5f ? Vec2{x / m, y / m} : Vec2{};
    }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Magnitude(); }
    // t is not clamped: from x = 0 to x = 10, t = 0.5 gives 5 and t = 1.5 overshoots to 15.
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }

    // Positions and directions compare equal when their squared difference is below 1e-10.
    constexpr bool operator==(Vec2 o) const { return (*this - o).SqrMagnitude() < 1e-10f; }
    // Defined through ==, so both share one tolerance and cannot disagree.
    constexpr bool operator!=(Vec2 o) const { return !(*this == o); }

    static constexpr Vec2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vec2 One() { return {1.0f, 1.0f}; }
    static constexpr Vec2 Up() { return {0.0f, 1.0f}; }
    static constexpr Vec2 Down() { return {0.0f, -1.0f}; }
    static constexpr Vec2 Left() { return {-1.0f, 0.0f}; }
    static constexpr Vec2 Right() { return {1.0f, 0.0f}; }
};

constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

}  // namespace Engine
