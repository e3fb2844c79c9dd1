#pragma once

#include <cmath>

#include "engine/core/Rgba.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"

namespace Engine {

// The arithmetic a tweener needs of the type it animates: the change between two values, a step
// along it, and the distance that speed-based tweens divide by their speed. Lerp lands exactly on
// b at t = 1, so that a finished tween shows its end value bit for bit.
template <class T>
struct TweenValue;

template <>
struct TweenValue<float> {
    static float Add(float a, float b) { return a + b; }
    static float Sub(float a, float b) { return a - b; }
    static float Scale(float a, float k) { return a * k; }
    static float Lerp(float a, float b, float t) { return t == 1.0f ? b : a + (b - a) * t; }
    static double Distance(float a, float b) { return std::fabs(static_cast<double>(b) - a); }
};

// Integers animate through the nearest whole value.
template <>
struct TweenValue<int> {
    static int Add(int a, int b) { return a + b; }
    static int Sub(int a, int b) { return a - b; }
    static int Scale(int a, float k) {
        return static_cast<int>(std::lround(a * static_cast<double>(k)));
    }
    static int Lerp(int a, int b, float t) {
        if (t == 1.0f) return b;
        return static_cast<int>(std::lround(a + (static_cast<double>(b) - a) * t));
    }
    static double Distance(int a, int b) { return std::fabs(static_cast<double>(b) - a); }
};

template <>
struct TweenValue<Vec2> {
    static Vec2 Add(Vec2 a, Vec2 b) { return a + b; }
    static Vec2 Sub(Vec2 a, Vec2 b) { return a - b; }
    static Vec2 Scale(Vec2 a, float k) { return a * k; }
    static Vec2 Lerp(Vec2 a, Vec2 b, float t) { return t == 1.0f ? b : a + (b - a) * t; }
    static double Distance(Vec2 a, Vec2 b) { return (b - a).Magnitude(); }
};

template <>
struct TweenValue<Vec3> {
    static Vec3 Add(Vec3 a, Vec3 b) { return a + b; }
    static Vec3 Sub(Vec3 a, Vec3 b) { return a - b; }
    static Vec3 Scale(Vec3 a, float k) { return a * k; }
    static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return t == 1.0f ? b : a + (b - a) * t; }
    static double Distance(Vec3 a, Vec3 b) { return (b - a).Magnitude(); }
};

// Colours move as four-vectors; their distance is the length of the difference.
template <>
struct TweenValue<Rgba> {
    static Rgba Add(Rgba a, Rgba b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
    static Rgba Sub(Rgba a, Rgba b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
    static Rgba Scale(Rgba a, float k) { return {a.r * k, a.g * k, a.b * k, a.a * k}; }
    static Rgba Lerp(Rgba a, Rgba b, float t) { return t == 1.0f ? b : Rgba::Lerp(a, b, t); }
    static double Distance(Rgba a, Rgba b) {
        Rgba d = Sub(b, a);
        return std::sqrt(static_cast<double>(d.r) * d.r + static_cast<double>(d.g) * d.g +
                         static_cast<double>(d.b) * d.b + static_cast<double>(d.a) * d.a);
    }
};

}  // namespace Engine
