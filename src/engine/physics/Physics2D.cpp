/*
 * Finds pairs of colliders that have begun to overlap and tells both objects. Step takes the world
 * outline of every active collider once, tests the pairs that include a trigger, and compares the
 * result with touching_, the pairs found by the previous step. Only pairs absent from that set are
 * notified, so a lasting contact is reported once and a pair that parts and meets again is
 * reported anew.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace Engine {

namespace {

// Overlaps thinner than this count as touching, so that neighbouring cells never collide.
constexpr float kSkin = 1e-4f;

// Projects both polygons on the normals of a's edges alone and stops at the first axis that shows
// a gap. The normals of b need a second call with the arguments swapped.
bool SeparatedOnAxes(const std::vector<Vec2>& a, const std::vector<Vec2>& b) {
    const size_t n = a.size();
    for (size_t i = 0; i < n; ++i) {
        Vec2 e = a[(i + 1) % n] - a[i];
        Vec2 axis{-e.y, e.x};
        float len = axis.Magnitude();
        // A repeated corner makes an edge without direction, which cannot be normalised and gives
        // no axis.
        if (len < 1e-9f) continue;
        axis = axis / len;
        float minA = std::numeric_limits<float>::max(), maxA = -minA;
        float minB = minA, maxB = -minA;
        for (Vec2 p : a) {
            float d = Vec2::Dot(p, axis);
            minA = std::min(minA, d);
            maxA = std::max(maxA, d);
        }
        for (Vec2 p : b) {
            float d = Vec2::Dot(p, axis);
            minB = std::min(minB, d);
            maxB = std::max(maxB, d);
        }
        // The axis has unit length, so kSkin is a distance in world units. Spans 0 to 1 and 1 to 2
        // are separated, as 1 <= 1.0001; spans 0 to 1 and 0.5 to 2 are not.
        if (maxA <= minB + kSkin || maxB <= minA + kSkin) return true;
    }
    return false;
}

}  // namespace

Physics2D& Physics2D::Get() {
    static Physics2D physics;
    return physics;
}

void Physics2D::Register(Collider2D* c) {
    for (auto& r : colliders_)
        if (r.Get() == c) return;
    colliders_.emplace_back(c);
}

void Physics2D::Unregister(Collider2D* c) {
    colliders_.erase(std::remove_if(colliders_.begin(), colliders_.end(),
                                    [c](const Ref<Collider2D>& r) { return r.Raw() == c; }),
                     colliders_.end());
    uint64_t id = c->InstanceId();
    // Pairs of this collider are forgotten too, so if it is registered again while still
    // overlapping, the contact counts as new.
    for (auto it = touching_.begin(); it != touching_.end();)
        it = (it->first == id || it->second == id) ? touching_.erase(it) : std::next(it);
}

namespace {
// Sums cross products of neighbouring corners, which gives twice the signed area: 2 for a unit
// square. The absolute value makes the winding irrelevant.
float Area(const std::vector<Vec2>& p) {
    float twice = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vec2 u = p[i], v = p[(i + 1) % p.size()];
        twice += u.x * v.y - v.x * u.y;
    }
    return std::abs(twice) * 0.5f;
}
}  // namespace

bool Physics2D::Overlap(const std::vector<Vec2>& a, const std::vector<Vec2>& b) {
    // A collider scaled to nothing (a piece popping in from scale 0) touches nothing.
    if (a.size() < 3 || b.size() < 3 || Area(a) < 1e-8f || Area(b) < 1e-8f) return false;
    return !SeparatedOnAxes(a, b) && !SeparatedOnAxes(b, a);
}

void Physics2D::Step() {
    colliders_.erase(std::remove_if(colliders_.begin(), colliders_.end(),
                                    [](const Ref<Collider2D>& r) { return r.IsNull(); }),
                     colliders_.end());
    std::vector<Collider2D*> live;
    std::vector<std::vector<Vec2>> shapes;
    for (auto& r : colliders_) {
        Collider2D* c = r.Get();
        if (!c->IsActiveAndEnabled()) continue;
        live.push_back(c);
        shapes.push_back(c->WorldPolygon());
    }
    std::set<std::pair<uint64_t, uint64_t>> now;
    std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> entered;
    for (size_t i = 0; i < live.size(); ++i)
        for (size_t j = i + 1; j < live.size(); ++j) {
            if (!live[i]->isTrigger && !live[j]->isTrigger) continue;
            if (&live[i]->gameObject() == &live[j]->gameObject()) continue;
            if (!Overlap(shapes[i], shapes[j])) continue;
            const uint64_t a = live[i]->InstanceId(), b = live[j]->InstanceId();
            // The smaller id comes first, so the key does not depend on registration order: ids 7
            // and 3 give {3, 7} either way.
            const std::pair<uint64_t, uint64_t> key{std::min(a, b), std::max(a, b)};
            now.insert(key);
            if (!touching_.count(key)) entered.emplace_back(live[i], live[j]);
        }
    // Stored before the callbacks run, so an Unregister made by one of them removes its pairs from
    // the new set.
    touching_ = std::move(now);
    // Dispatch after the step; a pair whose collider vanished meanwhile is skipped.
    for (auto& [a, b] : entered) {
        auto notify = [](const Ref<Collider2D>& self, const Ref<Collider2D>& other) {
            if (self.IsNull() || other.IsNull()) return;
            // The callbacks run over a copied list of references, since one may add or remove
            // components; each target and the other collider are checked again before every call.
            std::vector<Ref<Component>> targets;
            for (auto& c : self->gameObject().components()) targets.emplace_back(c.get());
            for (auto& t : targets)
                if (t && t->IsActiveAndEnabled() && other) t->OnTriggerEnter2D(*other.Get());
        };
        notify(a, b);
        notify(b, a);
    }
}

void Physics2D::Clear() {
    colliders_.clear();
    touching_.clear();
}

}  // namespace Engine
