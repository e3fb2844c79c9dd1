/*
 * Builds tweens that read and write a renderer's colour or size through a raw pointer, and has
 * Bind tie each one to the renderer's life token before handing it out.
 */
#include "engine/render/SpriteTweens.h"

#include "engine/tween/Tweens.h"

namespace Engine {

namespace {

template <class P>
TweenPtr Bind(SpriteRenderer& r, P tween) {
    std::shared_ptr<Object*> token = r.LifeToken();
    // The lambda holds the token by shared copy, so asking whether the renderer still exists never
    // touches the renderer itself.
    tween->SetTarget(&r).SetLink([token] { return *token != nullptr; });
    return tween;
}

}  // namespace

TweenPtr SpriteTweens::Fade(SpriteRenderer& r, float alpha, float duration) {
    SpriteRenderer* p = &r;
    return Bind(r, Tweens::ToAlpha([p] { return p->color; }, [p](Rgba c) { p->color = c; }, alpha,
                                   duration));
}

TweenPtr SpriteTweens::Color(SpriteRenderer& r, Rgba end, float duration) {
    SpriteRenderer* p = &r;
    return Bind(r, Tweens::To<Rgba>([p] { return p->color; }, [p](Rgba c) { p->color = c; }, end,
                                    duration));
}

TweenPtr SpriteTweens::Size(SpriteRenderer& r, Vec2 end, float duration) {
    SpriteRenderer* p = &r;
    return Bind(r, Tweens::To<Vec2>([p] { return p->size; }, [p](Vec2 v) { p->size = v; }, end,
                                    duration));
}

}  // namespace Engine
