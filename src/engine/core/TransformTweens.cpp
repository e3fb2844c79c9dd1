/*
 * Builds tweens that animate a transform's position, scale or angles. Each builder gives Tweens a
 * getter and a setter over a raw pointer to the transform, and Bind ties the resulting tween to
 * the transform's life. Kill and IsTweening then ask the TweenManager by the transform's address.
 */
#include "engine/core/TransformTweens.h"

#include "engine/tween/Tweens.h"

namespace Engine {

namespace {

template <class P>
TweenPtr Bind(Transform& t, P tween) {
    // The link shares the token, not the transform, so it can still be asked after the transform
    // is destroyed; the token then holds null and the link answers false. The setters rely on
    // this, as they use a raw pointer.
    std::shared_ptr<Object*> token = t.LifeToken();
    tween->SetTarget(&t).SetLink([token] { return *token != nullptr; });
    return tween;
}

}  // namespace

TweenPtr TransformTweens::Move(Transform& t, Vec3 end, float duration) {
    Transform* p = &t;
    // World space: each step converts through the parent as it is then, so a moving parent does
    // not carry the path along.
    return Bind(t, Tweens::To<Vec3>([p] { return p->position(); },
                                    [p](Vec3 v) { p->SetPosition(v); }, end, duration));
}

TweenPtr TransformTweens::LocalMove(Transform& t, Vec3 end, float duration) {
    Transform* p = &t;
    // Relative to the parent, so the path moves along with it.
    return Bind(t, Tweens::To<Vec3>([p] { return p->localPosition(); },
                                    [p](Vec3 v) { p->SetLocalPosition(v); }, end, duration));
}

TweenPtr TransformTweens::LocalMoveX(Transform& t, float x, float duration) {
    Transform* p = &t;
    return Bind(t, Tweens::To<float>([p] { return p->localPosition().x; },
                                     [p](float v) {
                                         // y and z are read afresh at each step, so a LocalMoveY
                                         // can run at the same time without being overwritten.
                                         Vec3 l = p->localPosition();
                                         p->SetLocalPosition({v, l.y, l.z});
                                     },
                                     x, duration));
}

TweenPtr TransformTweens::LocalMoveY(Transform& t, float y, float duration) {
    Transform* p = &t;
    return Bind(t, Tweens::To<float>([p] { return p->localPosition().y; },
                                     [p](float v) {
                                         Vec3 l = p->localPosition();
                                         p->SetLocalPosition({l.x, v, l.z});
                                     },
                                     y, duration));
}

TweenPtr TransformTweens::Scale(Transform& t, Vec3 end, float duration) {
    Transform* p = &t;
    return Bind(t, Tweens::To<Vec3>([p] { return p->localScale(); },
                                    [p](Vec3 v) { p->SetLocalScale(v); }, end, duration));
}

TweenPtr TransformTweens::Rotate(Transform& t, Vec3 euler, float duration) {
    Transform* p = &t;
    // The angles are relative to the parent and plain degrees. Nothing here wraps them: going from
    // 350 to 10 is a difference of -340, not 20.
    return Bind(t, Tweens::To<Vec3>([p] { return p->localEulerAngles(); },
                                    [p](Vec3 v) { p->SetLocalEulerAngles(v); }, euler, duration));
}

TweenPtr TransformTweens::ShakePosition(Transform& t, float duration, Vec3 strength, int vibrato,
                                        float randomness, bool fadeOut) {
    Transform* p = &t;
    // The shake reads and writes world positions, so a parent's rotation does not turn it.
    return Bind(t, Tweens::Shake([p] { return p->position(); }, [p](Vec3 v) { p->SetPosition(v); },
                                 duration, strength, vibrato, randomness, fadeOut));
}

int TransformTweens::Kill(Transform& t, bool complete) {
    // The address must be the one that Bind set as target, or the tweens would not be matched.
    return TweenManager::Get().Kill(&t, complete);
}

bool TransformTweens::IsTweening(const Transform& t) { return TweenManager::Get().IsTweening(&t); }

}  // namespace Engine
