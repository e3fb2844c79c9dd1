/*
 * Answers the geometric questions about a shape: how far a point is from its edge, which colour
 * its paint has there, and which box holds it. Distance picks a formula by kind, and unions and
 * intersections recurse into their children. Transform and MirrorX rewrite the stored fields
 * instead of keeping a matrix, so a new geometric field has to be handled in both, and in Bounds
 * if it widens the shape. Distance leaves out blur and outline; Bounds allows for blur.
 */
#include "engine/render/VectorShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

namespace {

constexpr float kDeg = 0.017453292519943295f;

Vec2 Rotated(Vec2 v, float degrees) {
    const float c = std::cos(degrees * kDeg), s = std::sin(degrees * kDeg);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 pa = p - a, ba = b - a;
    const float len2 = Vec2::Dot(ba, ba);
    // The nearest point's place along the segment, held between its ends; a segment of zero length
    // counts as the point `a`.
    const float h = len2 > 0 ? std::clamp(Vec2::Dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
    return (pa - ba * h).Magnitude();
}

// Exact signed distance to a simple polygon (even-odd inside test).
float PolygonDistance(Vec2 p, const std::vector<Vec2>& v) {
    const size_t n = v.size();
    if (n < 3) return std::numeric_limits<float>::max();
    float d = Vec2::Dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        const Vec2 e = v[j] - v[i], w = p - v[i];
        const float h = std::clamp(Vec2::Dot(w, e) / Vec2::Dot(e, e), 0.0f, 1.0f);
        const Vec2 b = w - e * h;
        d = std::min(d, Vec2::Dot(b, b));
        // An edge that crosses the point's height on one side of it flips the sign, so an odd
        // number of crossings means inside. Pairing >= with < makes a corner shared by two edges
        // count once.
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

// The convex polygon moved inward by r, so that rounding its corners by r keeps the outline.
std::vector<Vec2> Inset(const std::vector<Vec2>& v, float r) {
    const size_t n = v.size();
    float area = 0;
    // Sums to twice the signed area: the unit square taken counter-clockwise gives 2, clockwise
    // -2.
    for (size_t i = 0, j = n - 1; i < n; j = i, ++i) area += v[j].x * v[i].y - v[i].x * v[j].y;
    const float inward = area > 0 ? 1.0f : -1.0f;  // counter-clockwise: the inside is on the left
    std::vector<Vec2> out;
    for (size_t i = 0; i < n; ++i) {
        const Vec2 a0 = v[(i + n - 1) % n], a1 = v[i], b1 = v[(i + 1) % n];
        const Vec2 da = (a1 - a0).Normalized(), db = (b1 - a1).Normalized();
        const Vec2 na{-da.y * inward, da.x * inward}, nb{-db.y * inward, db.x * inward};
        // Intersect the two moved edge lines through a1.
        const Vec2 pa = a1 + na * r, pb = a1 + nb * r;
        const float cross = da.x * db.y - da.y * db.x;
        // Edges in nearly the same direction have no stable crossing, so the corner just moves
        // along the normal.
        if (std::fabs(cross) < 1e-6f) {
            out.push_back(pa);
            continue;
        }
        const Vec2 diff = pb - pa;
        // For the corner (0, 0) of a counter-clockwise unit square and r = 0.1, pa is (0.1, 0) and
        // t is -0.1, which lands on (0.1, 0.1).
        const float t = (diff.x * db.y - diff.y * db.x) / cross;
        out.push_back(pa + da * t);
    }
    return out;
}

float ArcDistance(Vec2 p, const VectorShape& s) {
    const Vec2 q = p - s.center;
    float a = std::atan2(q.y, q.x) / kDeg;
    float span = s.endAngle - s.startAngle;
    if (span >= 360.0f) return std::fabs(q.Magnitude() - s.radius) - s.width * 0.5f;
    // fmod keeps the sign of its input, hence the shift below. For an arc from 300 to 420, a point
    // at 10 degrees gives -290, then 70, which is within the span of 120.
    float rel = std::fmod(a - s.startAngle, 360.0f);
    if (rel < 0) rel += 360.0f;
    if (rel <= span) return std::fabs(q.Magnitude() - s.radius) - s.width * 0.5f;
    // Beyond the ends the nearest part of the arc is an end point, which gives the line round
    // caps.
    const Vec2 e0 = Rotated({s.radius, 0}, s.startAngle), e1 = Rotated({s.radius, 0}, s.endAngle);
    return std::min((q - e0).Magnitude(), (q - e1).Magnitude()) - s.width * 0.5f;
}

}  // namespace

Rgba VectorShape::Paint::At(Vec2 p) const {
    // A solid paint that has stops takes the first stop's colour, and a gradient without stops
    // falls back to `color`.
    if (kind == Kind::Solid || stops.empty()) return stops.empty() ? color : stops.front().second;
    float t;
    if (kind == Kind::Linear) {
        const Vec2 d = to - from;
        const float len2 = Vec2::Dot(d, d);
        t = len2 > 0 ? Vec2::Dot(p - from, d) / len2 : 0.0f;
    } else {
        t = radius > 0 ? (p - from).Magnitude() / radius : 0.0f;
    }
    if (t <= stops.front().first) return stops.front().second;
    // The first stop at or past t closes the interval, which is why stops must ascend. Between
    // stops at 0.2 and 0.6, t = 0.3 blends with k = 0.25.
    for (size_t i = 1; i < stops.size(); ++i)
        if (t <= stops[i].first) {
            const float span = stops[i].first - stops[i - 1].first;
            const float k = span > 0 ? (t - stops[i - 1].first) / span : 1.0f;
            return Rgba::Lerp(stops[i - 1].second, stops[i].second, k);
        }
    return stops.back().second;
}

float VectorShape::Distance(Vec2 p) const {
    float d = 0;
    switch (kind) {
        case Kind::RoundRect: {
            Vec2 q = Rotated(p - center, -rotation);
            // The radius is capped at half the shorter side: a 2 by 1 rectangle with radius 5 gets
            // 0.5 and becomes a pill.
            const float r = std::min({radius, size.x * 0.5f, size.y * 0.5f});
            // Symmetry folds the point into one quadrant, measured from the corner circle's
            // centre. For that pill, (1.5, 0) gives e = (1, 0) and a distance of 0.5.
            const Vec2 e{std::fabs(q.x) - size.x * 0.5f + r, std::fabs(q.y) - size.y * 0.5f + r};
            const Vec2 outside{std::max(e.x, 0.0f), std::max(e.y, 0.0f)};
            d = outside.Magnitude() + std::min(std::max(e.x, e.y), 0.0f) - r;
            break;
        }
        case Kind::Circle:
            d = (p - center).Magnitude() - radius;
            break;
        case Kind::Ellipse: {
            // Scaled-circle distance: exact enough for the gentle ellipses of the art.
            const Vec2 q = Rotated(p - center, -rotation);
            const Vec2 r{size.x * 0.5f, size.y * 0.5f};
            const Vec2 n{q.x / r.x, q.y / r.y};
            const float k = n.Magnitude();
            const Vec2 g{q.x / (r.x * r.x), q.y / (r.y * r.y)};
            const float gl = g.Magnitude();
            // k is 1 on the edge, and dividing by the gradient's length turns it into a distance.
            // At the centre the gradient vanishes, so the smaller radius is used instead.
            d = gl > 1e-6f ? k * (k - 1.0f) / gl : -std::min(r.x, r.y);
            break;
        }
        case Kind::Polygon:
            if (round > 0) return PolygonDistance(p, Inset(points, round)) - round;
            d = PolygonDistance(p, points);
            break;
        case Kind::Stroke: {
            float best = std::numeric_limits<float>::max();
            for (size_t i = 1; i < points.size(); ++i)
                best = std::min(best, SegmentDistance(p, points[i - 1], points[i]));
            if (closed && points.size() > 2)
                best = std::min(best, SegmentDistance(p, points.back(), points.front()));
            // A lone point has no segment and becomes a dot as wide as the line.
            if (points.size() == 1) best = (p - points[0]).Magnitude();
            d = best - width * 0.5f;
            break;
        }
        case Kind::Arc:
            d = ArcDistance(p, *this);
            break;
        case Kind::Noise:
            return -1.0f;
        case Kind::Union:
            d = std::numeric_limits<float>::max();
            for (const auto& c : children) d = std::min(d, c.Distance(p));
            break;
        case Kind::Intersect:
            // Starts at the lowest value so that the first child's distance replaces it.
            d = -std::numeric_limits<float>::max();
            for (const auto& c : children) d = std::max(d, c.Distance(p));
            break;
    }
    return d;
}

std::pair<Vec2, Vec2> VectorShape::Bounds() const {
    constexpr float kBig = 1e6f;
    // Starts inside out so that the first point added sets both corners.
    Vec2 lo{kBig, kBig}, hi{-kBig, -kBig};
    auto add = [&](Vec2 p, float r) {
        lo = {std::min(lo.x, p.x - r), std::min(lo.y, p.y - r)};
        hi = {std::max(hi.x, p.x + r), std::max(hi.y, p.y + r)};
    };
    switch (kind) {
        case Kind::RoundRect:
        case Kind::Ellipse:
            // Half the diagonal covers the shape at any rotation: 3 by 4 gives 2.5.
            add(center, 0.5f * size.Magnitude());
            break;
        case Kind::Circle:
            add(center, radius);
            break;
        case Kind::Polygon:
            for (Vec2 p : points) add(p, 0);
            break;
        case Kind::Stroke:
            for (Vec2 p : points) add(p, width * 0.5f);
            break;
        case Kind::Arc:
            add(center, radius + width * 0.5f);
            break;
        case Kind::Noise:
            return {{-kBig, -kBig}, {kBig, kBig}};
        case Kind::Union:
        case Kind::Intersect:
            // An intersection gets the box around all its children, which is larger than needed
            // but leaves nothing out.
            for (const auto& c : children) {
                auto [clo, chi] = c.Bounds();
                add(clo, 0);
                add(chi, 0);
            }
            break;
    }
    const float grow = blur + 0.001f;
    return {lo - Vec2{grow, grow}, hi + Vec2{grow, grow}};
}

void VectorShape::Transform(Vec2 offset, float degrees, float scale) {
    // Scales, then turns about the origin, then moves: (1, 0) with scale 2, 90 degrees and offset
    // (0, 1) ends at (0, 3).
    auto map = [&](Vec2 p) { return Rotated(p * scale, degrees) + offset; };
    center = map(center);
    for (Vec2& p : points) p = map(p);
    size = size * scale;
    radius *= scale;
    width *= scale;
    round *= scale;
    outline *= scale;
    blur *= scale;
    rotation += degrees;
    startAngle += degrees;
    endAngle += degrees;
    paint.from = map(paint.from);
    paint.to = map(paint.to);
    paint.radius *= scale;
    // Children are stored in the same space as their parent, not relative to it, so they take the
    // same full transform.
    for (auto& c : children) c.Transform(offset, degrees, scale);
}

void VectorShape::MirrorX() {
    center.x = -center.x;
    for (Vec2& p : points) p.x = -p.x;
    rotation = -rotation;
    const float a0 = startAngle;
    // Mirroring turns an angle a into 180 - a and reverses the direction, so the ends swap: 0 to
    // 90 becomes 90 to 180.
    startAngle = 180.0f - endAngle;
    endAngle = 180.0f - a0;
    paint.from.x = -paint.from.x;
    paint.to.x = -paint.to.x;
    for (auto& c : children) c.MirrorX();
}

}  // namespace Engine
