#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Rgba.h"
#include "engine/core/Vec2.h"

namespace Engine {

// One shape of a sprite's drawing, in sprite units with the origin at the sprite's centre and y up.
// Every kind answers a signed distance (negative inside), which gives exact anti-aliased edges,
// soft edges for shadows and outlines from the same code.
struct VectorShape {
    enum class Kind {
        RoundRect,
        Circle,
        Ellipse,
        Polygon,
        Stroke,
        Arc,
        Noise,
        Union,     // the children as one shape: outlines and soft edges follow the whole
        Intersect  // only where all children overlap (a half disc: a circle and a rectangle)
    };
    enum class Blend {
        Over,   // paint on top
        Erase,  // cut the shape out of what is below
        Atop    // paint only where something is already drawn (highlights, inner shading)
    };
    struct Paint {
        enum class Kind { Solid, Linear, Radial };
        Kind kind = Kind::Solid;
        Rgba color{};
        Vec2 from{}, to{};  // linear: the gradient runs from `from` (t = 0) to `to` (t = 1)
        float radius = 1;   // radial: t = distance from `from` / radius
        std::vector<std::pair<float, Rgba>> stops;  // (t, colour), t ascending

        Rgba At(Vec2 p) const;
    };

    Kind kind = Kind::RoundRect;
    Vec2 center{};
    Vec2 size{1, 1};           // rectangle size; ellipse diameters
    float radius = 0;          // rectangle corner radius, circle and arc radius
    float rotation = 0;        // degrees, counter-clockwise about `center` (rectangles, ellipses)
    std::vector<Vec2> points;  // polygon corners, stroke path
    bool closed = false;       // stroke: join the last point to the first
    float width = 0.05f;       // stroke and arc line width
    float startAngle = 0, endAngle = 360;  // arc, degrees counter-clockwise from +x
    float round = 0;    // polygon corner rounding (convex polygons keep their outline)
    float outline = 0;  // > 0: only a band this wide inside the edge
    float blur = 0;     // > 0: the edge fades over this distance on either side
    float alpha = 1;
    Blend blend = Blend::Over;
    Paint paint;
    // Noise: grain of light and dark specks over the whole sprite.
    float amount = 0.05f;
    uint32_t seed = 1;
    // Union and Intersect: the parts; only their geometry counts, the paint is this shape's.
    std::vector<VectorShape> children;

    float Distance(Vec2 p) const;
    // The box (min, max) outside which the shape draws nothing.
    std::pair<Vec2, Vec2> Bounds() const;
    // Moves, turns and uniformly scales the shape (groups of a recipe use it).
    void Transform(Vec2 offset, float degrees, float scale);
    // Mirrors the shape across the y axis (x becomes -x).
    void MirrorX();
};

}  // namespace Engine
