#include "game/services/HalvekOpening.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/TransformTweens.h"
#include "engine/input/InputSystem.h"
#include "engine/tween/Tweens.h"
#include "game/services/SaveManager.h"
#include "game/input/AnyInput.h"
#include "game/input/InputRouter.h"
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
            self->rotateTween = Engine::TransformTweens::Rotate(l->transform(), {0, 0, 360}, 4.0f);
            self->rotateTween->SetRelative()
                .SetEase(Engine::Ease::Linear)
                .SetLoops(-1, Engine::LoopType::Incremental);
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
    s->Insert(8.0f, FadeOut());
    sequence_ = s;
    if (!inputManager) return;
    // The router takes over the input step when it wakes at the end; until then the splash runs
    // it, so that what is pressed now is heard now, not all at once when the game starts.
    Engine::InputSystem* input = &inputManager->inputSystem();
    Engine::Runtime::Get().SetInputHook([self, input] {
        if (self) input->Update(Engine::Time::realtimeSinceStartup());
    });
    // From the second start on, any key goes straight to the fade; the first start shows it all.
    if (SaveManager::IsReady() && SaveManager::GetSplashSeen())
        skip_ = std::make_unique<AnyInput>(*input, [self] {
            if (self) self->skipRequested_ = true;
        });
}

void HalvekOpening::Update() {
    if (!skipRequested_ || fading_) return;
    fading_ = true;
    // Acted on here rather than in the input step, so that the fade starts on the frame's tweens.
    if (sequence_) sequence_->Kill();
    sequence_ = nullptr;
    fadeTween_ = FadeOut();
}

Engine::TweenPtr HalvekOpening::FadeOut() {
    Engine::Ref<HalvekOpening> self(this);
    auto fade = halvekCanvas ? FadeGroup(halvekCanvas, 0.0f, 0.75f) : Tweens::Sequence();
    fade->OnStart([self] {
        if (self) self->fading_ = true;
    });
    fade->OnComplete([self] {
        if (!self) return;
        if (SaveManager::IsReady()) SaveManager::SetSplashSeen(true);
        if (GridLines::instance) GridLines::instance->SetGameGrid(1);
        if (self->mainCanvas) FadeGroup(self->mainCanvas, 1.0f, 0.5f);
        if (self->inputManager) self->inputManager->Init();
        Engine::SceneManager::LoadScene(kGameScene);
    });
    return fade;
}

void HalvekOpening::OnDestroy() {
    if (rotateTween) rotateTween->Kill();
    if (sequence_) sequence_->Kill();
    if (fadeTween_) fadeTween_->Kill();
}

}  // namespace Zentrel
