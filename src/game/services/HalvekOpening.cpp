#include "game/services/HalvekOpening.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/input/InputManager.h"
#include "game/sandbox/GridLines.h"

using Engine::Tweens;
using Engine::Vec2;

namespace Zentrel {

namespace {

Engine::TweenPtr FadeGroup(Engine::Ref<Engine::CanvasGroup> group, float to, float time) {
    auto t = Tweens::To<float>([group] { return group ? group->alpha : 0.0f; },
                               [group](float a) {
                                   if (group) group->alpha = a;
                               },
                               to, time);
    t->SetTarget(group.Get()).SetLink([group] { return static_cast<bool>(group); });
    return t;
}

}  // namespace

void HalvekOpening::Start() {
    Engine::Ref<HalvekOpening> self(this);
    auto s = Tweens::Sequence();
    if (logo) {
        Engine::Ref<Engine::RectTransform> l = logo;
        auto grow = Tweens::To<Vec2>([l] { return l ? l->sizeDelta : Vec2{}; },
                                     [l](Vec2 v) {
                                         if (l) l->sizeDelta = v;
                                     },
                                     Vec2{360, 360}, 1.5f);
        grow->SetEase(Engine::Ease::OutBack).OnComplete([self, l] {
            if (!self || !l) return;
            // The endless spin: a further turn every 4 s.
            self->rotateTween =
                Engine::TransformTweens::Rotate(l->transform(), {0, 0, 360}, 4.0f);
            self->rotateTween->SetRelative().SetEase(Engine::Ease::Linear).SetLoops(
                -1, Engine::LoopType::Incremental);
        });
        s->Insert(2.0f, grow);
        auto rise = Tweens::To<float>([l] { return l ? l->anchoredPosition.y : 0.0f; },
                                      [l](float y) {
                                          if (l) l->anchoredPosition.y = y;
                                      },
                                      92.0f, 0.75f);
        rise->SetEase(Engine::Ease::InOutBack);
        s->Insert(3.5f, rise);
    }
    if (halvekText) {
        Engine::Ref<Engine::Image> text = halvekText;
        s->Insert(4.25f, Tweens::ToAlpha([text] { return text ? text->color : Engine::Rgba{}; },
                                         [text](Engine::Rgba c) {
                                             if (text) text->color = c;
                                         },
                                         1.0f, 0.75f));
    }
    auto fade = halvekCanvas ? FadeGroup(halvekCanvas, 0.0f, 0.75f) : Tweens::Sequence();
    fade->OnComplete([self] {
        if (!self) return;
        if (GridLines::instance) GridLines::instance->SetGameGrid(1);
        if (self->mainCanvas) FadeGroup(self->mainCanvas, 1.0f, 0.5f);
        if (self->inputManager) self->inputManager->Init();
        Engine::SceneManager::LoadScene(kGameScene);
    });
    s->Insert(8.0f, fade);
    sequence_ = s;
}

void HalvekOpening::OnDestroy() {
    if (rotateTween) rotateTween->Kill();
    if (sequence_) sequence_->Kill();
}

}  // namespace Zentrel
