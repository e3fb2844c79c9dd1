/*
 * Each move takes an end value and either writes it straight to the part, when time is 0 or less,
 * or starts a tween towards it with the given ease and overshoot. The one-axis forms fill in the
 * other axis from the part's present value and pass on to the two-axis ones.
 */
#include "game/menus/MenuIcon.h"

#include "engine/core/GameObject.h"
#include "engine/core/TransformTweens.h"
#include "engine/render/UITweens.h"

using Engine::Ease;
using Engine::Vec2;
using Engine::Vec3;

namespace Zentrel {

void MenuIcon::Move(Engine::RectTransform& part, Vec2 position, float time, Ease ease,
                    float overshoot) {
    if (time <= 0) {
        part.anchoredPosition = position;
        return;
    }
    Engine::UITweens::AnchorPos(part, position, time)->SetEase(ease, overshoot);
}

void MenuIcon::MoveX(Engine::RectTransform& part, float x, float time, Ease ease, float overshoot) {
    // With y read as it stands now, a call made while y is still moving aims at that halfway
    // value.
    Move(part, {x, part.anchoredPosition.y}, time, ease, overshoot);
}

void MenuIcon::Scale(Engine::RectTransform& part, Vec2 scale, float time, Ease ease,
                     float overshoot) {
    Engine::Transform& t = part.transform();
    // The depth scale is kept, since a Vec2 has none to give.
    const Vec3 end{scale.x, scale.y, t.localScale().z};
    if (time <= 0) {
        t.SetLocalScale(end);
        return;
    }
    Engine::TransformTweens::Scale(t, end, time)->SetEase(ease, overshoot);
}

void MenuIcon::ScaleX(Engine::RectTransform& part, float x, float time, Ease ease,
                      float overshoot) {
    Scale(part, {x, part.transform().localScale().y}, time, ease, overshoot);
}

void MenuIcon::Size(Engine::RectTransform& part, Vec2 size, float time, Ease ease,
                    float overshoot) {
    if (time <= 0) {
        part.sizeDelta = size;
        return;
    }
    Engine::UITweens::SizeDelta(part, size, time)->SetEase(ease, overshoot);
}

void MenuIcon::Rotate(Engine::RectTransform& part, float degrees, float time, Ease ease,
                      float overshoot) {
    Engine::Transform& t = part.transform();
    // Only the z angle changes; x and y are carried over.
    const Vec3 e = t.localEulerAngles();
    if (time <= 0) {
        t.SetLocalEulerAngles({e.x, e.y, degrees});
        return;
    }
    Engine::TransformTweens::Rotate(t, {e.x, e.y, degrees}, time)->SetEase(ease, overshoot);
}

void MenuIcon::SetRotation(Engine::RectTransform& part, float degrees) {
    // The ease has no effect at time 0.
    Rotate(part, degrees, 0, Ease::Linear);
}

}  // namespace Zentrel
