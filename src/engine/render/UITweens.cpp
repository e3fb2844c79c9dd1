/*
 * Wraps single UI values in a getter and a setter and hands them to the tween library. Component
 * tweens capture a raw pointer and rely on the life token that Bind links, while the material
 * tween captures a weak pointer and checks it on each access.
 */
#include "engine/render/UITweens.h"

#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/RectTransform.h"
#include "engine/render/UIText.h"
#include "engine/tween/Tweens.h"

namespace Engine {

namespace {

template <class C, class P>
TweenPtr Bind(C& component, P tween) {
    std::shared_ptr<Object*> token = component.LifeToken();
    // The token is captured by value, so this check stays valid after the component is destroyed.
    tween->SetTarget(&component).SetLink([token] { return *token != nullptr; });
    return tween;
}

}  // namespace

TweenPtr UITweens::AnchorPos(RectTransform& r, Vec2 end, float duration) {
    RectTransform* p = &r;
    return Bind(r, Tweens::To<Vec2>([p] { return p->anchoredPosition; },
                                    [p](Vec2 v) { p->anchoredPosition = v; }, end, duration));
}

TweenPtr UITweens::AnchorPosY(RectTransform& r, float y, float duration) {
    RectTransform* p = &r;
    // Touches only y, so anything else that moves x while the tween runs is left alone.
    return Bind(r, Tweens::To<float>([p] { return p->anchoredPosition.y; },
                                     [p](float v) { p->anchoredPosition.y = v; }, y, duration));
}

TweenPtr UITweens::SizeDelta(RectTransform& r, Vec2 end, float duration) {
    RectTransform* p = &r;
    return Bind(r, Tweens::To<Vec2>([p] { return p->sizeDelta; }, [p](Vec2 v) { p->sizeDelta = v; },
                                    end, duration));
}

TweenPtr UITweens::Fade(CanvasGroup& g, float alpha, float duration) {
    CanvasGroup* p = &g;
    return Bind(g, Tweens::To<float>([p] { return p->alpha; }, [p](float v) { p->alpha = v; },
                                     alpha, duration));
}

TweenPtr UITweens::Fade(Image& i, float alpha, float duration) {
    Image* p = &i;
    // The setter stores a whole colour, so this and a Color tween on the same image write the same
    // field.
    return Bind(i, Tweens::ToAlpha([p] { return p->color; }, [p](Rgba c) { p->color = c; }, alpha,
                                   duration));
}

TweenPtr UITweens::Color(Image& i, Rgba end, float duration) {
    Image* p = &i;
    return Bind(i, Tweens::To<Rgba>([p] { return p->color; }, [p](Rgba c) { p->color = c; }, end,
                                    duration));
}

TweenPtr UITweens::Fade(UIText& t, float alpha, float duration) {
    UIText* p = &t;
    return Bind(t, Tweens::ToAlpha([p] { return p->color; }, [p](Rgba c) { p->color = c; }, alpha,
                                   duration));
}

TweenPtr UITweens::Float(const std::shared_ptr<Material>& m, const std::string& property, float end,
                         float duration) {
    std::weak_ptr<Material> weak = m;
    auto tween = Tweens::To<float>(
        [weak, property] {
            auto s = weak.lock();
            return s ? s->GetFloat(property) : 0.0f;
        },
        [weak, property](float v) {
            if (auto s = weak.lock()) s->SetFloat(property, v);
        },
        end, duration);
    // The raw pointer serves as the tween's target, while the link reports the end as soon as the
    // last shared owner lets go. A null material gives an expired weak pointer, so its link is
    // false from the start.
    tween->SetTarget(m.get()).SetLink([weak] { return !weak.expired(); });
    return tween;
}

}  // namespace Engine
