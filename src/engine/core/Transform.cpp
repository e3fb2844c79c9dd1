/*
 * Works out world positions, angles and scales by recursing up the parent chain. Only local values
 * are stored, so moving a parent moves its children with nothing to update. World setters go the
 * other way, turning the given value into the parent's space before storing it, and SetParent uses
 * them to keep an object in place.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace Engine {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

Vec2 Rotate(Vec2 v, float degrees) {
    float r = degrees * kDegToRad;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

// Scale, then rotation, then offset: with scale 2, angle 90 and position (5, 0), the point (1, 0)
// becomes (2, 0), (0, 2) and finally (5, 2).
Vec2 Transform::TransformPoint(Vec2 local) const {
    Vec2 p{local.x * localScale_.x, local.y * localScale_.y};
    p = Rotate(p, localEuler_.z) + localPosition_.XY();
    return parent_ ? parent_->TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse, outermost parent first. An axis scaled to zero has no inverse
// and answers 0.
Vec2 Transform::InverseTransformPoint(Vec2 world) const {
    Vec2 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    p = Rotate(p - localPosition_.XY(), -localEuler_.z);
    return {localScale_.x != 0 ? p.x / localScale_.x : 0.0f,
            localScale_.y != 0 ? p.y / localScale_.y : 0.0f};
}

Vec3 Transform::position() const {
    Vec2 p = parent_ ? parent_->TransformPoint(localPosition_.XY()) : localPosition_.XY();
    // Depth simply adds up along the chain, untouched by scale or rotation.
    float z = localPosition_.z + (parent_ ? parent_->position().z : 0.0f);
    return {p.x, p.y, z};
}

void Transform::SetPosition(Vec3 p) {
    if (!parent_) {
        localPosition_ = p;
        return;
    }
    Vec2 local = parent_->InverseTransformPoint(p.XY());
    localPosition_ = {local.x, local.y, p.z - parent_->position().z};
}

Vec3 Transform::eulerAngles() const {
    Vec3 e = localEuler_;
    if (parent_) e.z += parent_->eulerAngles().z;
    return e;
}

void Transform::SetEulerAngles(Vec3 e) {
    if (parent_) e.z -= parent_->eulerAngles().z;
    localEuler_ = e;
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    if (parent_) s = Vec3::Scale(s, parent_->lossyScale());
    return s;
}

Vec2 Transform::right() const { return Rotate({1, 0}, eulerAngles().z); }

Vec2 Transform::up() const { return Rotate({0, 1}, eulerAngles().z); }

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // Read before Detach, because these values depend on the old parent chain.
    Vec3 worldPos = position();
    Vec3 worldEuler = eulerAngles();
    Vec3 worldScale = lossyScale();
    Detach();
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    owner_->scene().NoteChanged();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetEulerAngles(worldEuler);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::One();
        // The new parent's scale is divided out: a world scale of 6 under a parent of 2 is stored
        // as 3. A zero parent axis stores 0.
        localScale_ = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                       ps.z != 0 ? worldScale.z / ps.z : 0};
    }
}

void Transform::Detach() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

// Searches direct children only, active or not, and answers the first match.
Transform* Transform::Find(const std::string& childName) const {
    for (Transform* c : children_)
        if (c->gameObject().name == childName) return c;
    return nullptr;
}

}  // namespace Engine
