/*
 * Runs the editor's menu: it lays out and scales the buttons, grows and shrinks them with the
 * background, and moves the selection as the player steers. Opening and closing first settle which
 * page is on show, then hand every button its own delay and hold isMenuMoving until the
 * background's tween completes; SelectAction does nothing in the meantime. Steering follows the
 * links of the selected entry and repeats through a delayed call that re-arms itself. The
 * selection and the list of entries are static, so they can be reached without a layer at hand.
 * Fit and fade are worked out again every frame from the canvas size and the panel's position.
 */
#include "game/sandbox/LayerSandbox.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/TransformTweens.h"
#include "engine/input/InputAction.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/UITweens.h"
#include "engine/tween/TweenManager.h"
#include "game/input/InputContext.h"
#include "game/input/InputPrompt.h"
#include "game/input/InputState.h"
#include "game/menus/UIManager.h"
#include "game/sandbox/SandboxButtonEntity.h"
#include "game/state/PlayState.h"

namespace Zentrel {

namespace {

// The usual delay in seconds between neighbours; the side column may use a shorter one, see
// SideButtonStagger.
constexpr float kStagger = 0.125f;
constexpr float kBackgroundTime = 0.75f;
constexpr float kBackgroundOvershoot = 1.25f;

bool Contains(const std::vector<Engine::Ref<ComponentButton>>& buttons, const ComponentButton* b) {
    return std::any_of(buttons.begin(), buttons.end(),
                       [b](const Engine::Ref<ComponentButton>& r) { return r.Get() == b; });
}

// The entry a direction leads to from the selected one, when it can take the selection.
ComponentButton* Neighbour(Engine::Vec2 direction) {
    // Null when nothing is selected, when the entry has no link that way, or when the linked entry
    // is not interactable. Callers take null as "stay here".
    ComponentButton* selected = LayerSandbox::selectedButton().Get();
    if (!selected) return nullptr;
    auto it = selected->navigationButtons.find(direction);
    if (it == selected->navigationButtons.end() || !it->second || !it->second->interactable())
        return nullptr;
    return it->second;
}

}  // namespace

// The new selection is stored before the others' OnExit runs, so an OnExit that asks for the
// selected button already sees the new one. Null clears the selection and sends OnExit to every
// entry.
void LayerSandbox::SetSelectedButton(ComponentButton* button) {
    selectedButton_ = button;
    for (auto& other : _allEntityButtons)
        if (other && other.Get() != button) other->OnExit();
}

SandboxButtonEntity* LayerSandbox::SelectedEntity() {
    // The cast gives null both for no selection and for a selected button that is not a piece
    // entry, such as one of another class.
    return dynamic_cast<SandboxButtonEntity*>(selectedButton_.Get());
}

void LayerSandbox::Awake() {
    // Published in Awake, ahead of Start, because opening the menu there can select an entry and
    // SetSelectedButton walks this list.
    _allEntityButtons = allEntityButtons;
}

void LayerSandbox::Start() {
    // Layout, fit and fade are done in every mode, before the early return, so the menu is in
    // place even when a scene starts in the game and opens it later.
    LayOutSideButtons();
    FitPanelToScreen();
    FadeEntriesOutsideViewport();
    if (PlayState::mode == GameMode::Game) return;
    UIManager::currentLayer = this;
    OpenEditorMenu(nullptr);
}

void LayerSandbox::LateUpdate() {
    // Repeated each frame because the canvas can change size and the panel slides between its
    // pages.
    FitPanelToScreen();
    FadeEntriesOutsideViewport();
}

void LayerSandbox::FitPanelToScreen() {
    if (!entityPanelFrame) return;
    const Engine::Canvas* canvas = entityPanelFrame->canvas();
    if (!canvas) return;
    // The panel and the side column are laid out for a canvas 1080 units tall.
    const float k = std::min(1.0f, canvas->size().y / 1080.0f);
    // The scale never exceeds 1: a canvas 864 units tall gives 0.8, while one of 1080 or more
    // leaves the panel at full size.
    entityPanelFrame->transform().SetLocalScale({k, k, 1});
    if (sideColumnFrame) sideColumnFrame->transform().SetLocalScale({k, k, 1});
}

void LayerSandbox::OnDestroy() {
    // The list is static, so it is emptied only while it still equals this layer's own; another
    // layer's Awake may have replaced it by now.
    if (_allEntityButtons == allEntityButtons) _allEntityButtons.clear();
}

void LayerSandbox::FadeEntriesOutsideViewport() {
    if (!entityViewport || !entityPanel) return;
    const float half = entityViewport->sizeDelta.y / 2;
    const float panelY = entityPanel->anchoredPosition.y;
    for (auto& b : allEntityButtons) {
        if (!b || !b->rectTransform) continue;
        auto* group = b->gameObject().GetComponent<Engine::CanvasGroup>();
        if (!group) continue;
        // The entry's y is relative to the panel, so the panel's own y is added to get its place
        // in the window, whose middle is 0.
        const float y = b->rectTransform->anchoredPosition.y + panelY;
        const float size = std::max(1.0f, b->rectTransform->sizeDelta.y);
        // How far the entry sticks out past the window's upper or lower edge. With half = 300, an
        // entry 100 tall at y = 300 sticks out by 50, which gives an alpha of 0.5, just enough to
        // still take the pointer.
        const float overflow = std::max(0.0f, std::abs(y) + size / 2 - half);
        group->alpha = std::clamp(1 - overflow / size, 0.0f, 1.0f);
        // Only an entry mostly in the window takes the pointer.
        group->blocksRaycasts = group->alpha >= 0.5f;
    }
}

void LayerSandbox::LayOutSideButtons() {
    std::vector<ComponentButton*> present;
    for (auto& b : sideButtons)
        if (b && b->rectTransform) present.push_back(b.Get());
    // The column is centred on 0: seven buttons 120 apart run from 360 down to -360. Empty slots
    // were dropped above, so they leave no gap.
    const float top = sideButtonPitch * static_cast<float>(present.size() - 1) / 2;
    for (size_t i = 0; i < present.size(); ++i)
        present[i]->rectTransform->anchoredPosition = {
            sideButtonX, top - sideButtonPitch * static_cast<float>(i)};
}

float LayerSandbox::SideButtonStagger() const {
    size_t present = 0;
    for (auto& b : sideButtons)
        if (b) ++present;
    // With fewer than two buttons there is no gap to share out, and the division below would have
    // no valid divisor.
    if (present < 2) return kStagger;
    // The last button must start buttonTime before the background ends. Seven buttons share 0.75 -
    // 0.25 = 0.5 s over six gaps, about 0.083 s each; up to five buttons keep the full 0.125 s.
    return std::min(kStagger, (kBackgroundTime - buttonTime) / static_cast<float>(present - 1));
}

ComponentButton* LayerSandbox::PlayPauseButton() const {
    // The last slot can itself be empty, so callers have to check for null even when the list is
    // not empty.
    return sideButtons.empty() ? nullptr : sideButtons.back().Get();
}

void LayerSandbox::ResetPlayPause() {
    if (ComponentButton* playPause = PlayPauseButton()) playPause->ResetButton();
}

void LayerSandbox::SetCurrentEntities() {
    // Only an exact 0 counts as the first page; a panel still sliding counts as the second.
    const bool first = !entityPanel || entityPanel->anchoredPosition.y == 0;
    currentEntityButtons = first ? firstPageEntityButtons : secondPageEntityButtons;
}

void LayerSandbox::SelectAction(const Engine::CallbackContext& context) {
    if (UIManager::isMenuMoving || PlayState::mode != GameMode::SandboxEdit) return;
    // The menu's own Select reaches this layer too; it belongs to the main menu.
    if (!InputState::sandboxActionMap || context.actionMap() != InputState::sandboxActionMap)
        return;
    const Engine::Vec2 direction = context.ReadValue<Engine::Vec2>();
    // A direction that leads nowhere is dropped here and leaves a running repeat alone; that
    // repeat ends by itself, since HoldAction checks the action each time.
    if (!Neighbour(direction)) return;
    if (context.action().IsInProgress())
        HoldAction(direction, 0.2f, context);
    else if (holdTween)
        holdTween->Kill();
}

// Takes one step and books the next one, calling itself until the action is let go or no neighbour
// is left.
void LayerSandbox::HoldAction(Engine::Vec2 direction, float repeatRate,
                              const Engine::CallbackContext& context) {
    if (!context.action().IsInProgress()) {
        if (holdTween) holdTween->Kill();
        return;
    }
    // Looked up again on every repeat, from the entry selected by then, so that a held direction
    // can walk on along the links.
    ComponentButton* next = Neighbour(direction);
    if (!next) return;
    next->OnEnter();
    next->OnSelect();
    ShowPageOf(*next);
    // Only one repeat may be pending; without this a second press would leave two chains stepping
    // at once.
    if (holdTween) holdTween->Kill();
    // Each wait is a third shorter, down to a floor: after the first step at once, the next ones
    // follow after 0.2, 0.133, 0.089 and then every 0.075 s.
    const float r = std::clamp(repeatRate - repeatRate / 3, 0.075f, 0.2f);
    Engine::Ref<LayerSandbox> self(this);
    holdTween = Engine::TweenManager::Get().DelayedCall(
        repeatRate,
        [self, direction, r, context] {
            // The layer may be destroyed before the call is due, so the reference is tested first.
            if (self) self->HoldAction(direction, r, context);
        },
        true);
}

void LayerSandbox::ShowPageOf(ComponentButton& entry) {
    // The arrow of the page already shown cannot be pressed and only refreshes its look.
    const size_t page = Contains(firstPageEntityButtons, &entry) ? 0 : 1;
    if (page < arrows.size() && arrows[page]) {
        ComponentButton& arrow = *arrows[page];
        // The arrow goes through the same calls as a pointer's click, so the slide stays in the
        // arrow's own code. OnExit follows at once to leave it without a highlight.
        arrow.OnEnter();
        arrow.OnUp();
        arrow.OnExit();
    }
}

void LayerSandbox::PlayPauseDownAction() {
    if (ComponentButton* b = PlayPauseButton()) {
        // Entered and pressed here, released and left in PlayPauseUpAction: the two must come as a
        // pair, or the button stays held.
        b->OnEnter();
        b->OnDown();
    }
}

void LayerSandbox::PlayPauseUpAction() {
    if (ComponentButton* b = PlayPauseButton()) {
        b->OnUp();
        b->OnExit();
    }
}

void LayerSandbox::ChangeButtonSize(ComponentButton& button, Engine::Vec2 target, float time,
                                    Engine::Ease ease, float delay) {
    Engine::Transform& t =
        button.rectTransform ? button.rectTransform->transform() : button.transform();
    // The immediate case kills the button's running transform tweens first, as they would
    // otherwise go on and overwrite the scale set here.
    if (time <= 0 && delay <= 0) {
        Engine::TransformTweens::Kill(t);
        t.SetLocalScale({target.x, target.y, 0});
    } else {
        Engine::TransformTweens::Scale(t, {target.x, target.y, 0}, time)
            ->SetEase(ease)
            .SetDelay(delay);
    }
    // The button's prompt comes and goes with it.
    if (button.prompt) {
        Engine::Ref<InputPrompt> prompt = button.prompt;
        // Full size is the sign for "shown": a target of 1 brings the prompt in, any other hides
        // it.
        const bool show = target.x == 1;
        if (delay <= 0)
            prompt->ChangePromptVisibility(show);
        else
            Engine::TweenManager::Get().DelayedCall(delay, [prompt, show] {
                if (prompt) prompt->ChangePromptVisibility(show);
            });
    }
}

Engine::TweenPtr LayerSandbox::ChangeEntitySelectSize(Engine::Vec2 size, float time,
                                                      Engine::Ease ease, float overshoot) {
    if (!entitySelectArea) return nullptr;
    // A grow still under way when the menu closes again must not end the closing's move.
    Engine::TweenManager::Get().Kill(entitySelectArea.Get());
    Engine::TweenPtr tween = Engine::UITweens::SizeDelta(*entitySelectArea, size, time);
    tween->SetEase(ease, overshoot);
    return tween;
}

void LayerSandbox::OpenEditorMenu(ComponentButton* playPauseButton) {
    const RunningCount::Hold move = UIManager::isMenuMoving.Begin();
    // The side column from its last button up, one after another.
    const float sideStagger = SideButtonStagger();
    float delay = 0;
    for (auto it = sideButtons.rbegin(); it != sideButtons.rend(); ++it) {
        // Null for playPauseButton skips no button that is present, so the whole column grows.
        if (!*it || it->Get() == playPauseButton) continue;
        ChangeButtonSize(**it, {1, 1}, buttonTime, Engine::Ease::OutBack, delay);
        delay += sideStagger;
    }
    // The entries two by two from the end of the page, then the arrows.
    SetCurrentEntities();
    // The entries start one stagger after the side column's first button.
    delay = kStagger;
    for (size_t i = currentEntityButtons.size(); i-- > 0;) {
        if (currentEntityButtons[i])
            ChangeButtonSize(*currentEntityButtons[i], {1, 1}, buttonTime, Engine::Ease::OutBack,
                             delay);
        // The delay moves on after each even index. With eight entries, 7 and 6 start at 0.125 s,
        // 5 and 4 at 0.25, and so on to 1 and 0 at 0.5; the arrows then start at 0.625.
        if (i % 2 == 0) delay += kStagger;
    }
    for (auto& arrow : arrows)
        if (arrow) ChangeButtonSize(*arrow, {1, 1}, buttonTime, Engine::Ease::OutBack, delay);
    // The entries of the other page stand ready behind the window's edge.
    for (auto* page : {&firstPageEntityButtons, &secondPageEntityButtons}) {
        // The lists are compared by content, since currentEntityButtons is a copy of one of the
        // pages.
        if (*page == currentEntityButtons) continue;
        for (auto& b : *page)
            if (b) ChangeButtonSize(*b, {1, 1}, 0, Engine::Ease::Linear, 0);
    }

    Engine::TweenPtr grow = ChangeEntitySelectSize(openedEntitySelectSize, kBackgroundTime,
                                                   Engine::Ease::OutBack, kBackgroundOvershoot);
    if (!grow) return;
    Engine::Ref<LayerSandbox> self(this);
    grow->OnComplete([self, move] {
        if (self) {
            // With nothing chosen yet, the first entry of the page on show is the selection.
            if (!selectedButton_ && !self->currentEntityButtons.empty() &&
                self->currentEntityButtons.front()) {
                // OnEnter comes before OnSelect, the same order as in HoldAction.
                self->currentEntityButtons.front()->OnEnter();
                self->currentEntityButtons.front()->OnSelect();
            }
            for (auto& p : self->entitySelectPrompts)
                if (p) p->ChangePromptVisibility(true);
        }
        // Outside the test of self, so the move ends even when the layer has gone in the meantime.
        move.End();
    });
}

void LayerSandbox::CloseEditorMenu(ComponentButton* playPauseButton) {
    const RunningCount::Hold move = UIManager::isMenuMoving.Begin();
    for (auto& arrow : arrows)
        if (arrow) ChangeButtonSize(*arrow, {0, 0}, buttonTime, Engine::Ease::InBack, 0);
    // The entries two by two from the start of the page.
    SetCurrentEntities();
    // The arrows and the first side button shrink at once; the entries follow one stagger later.
    // Entries of the other page keep their size.
    float delay = kStagger;
    for (size_t i = 0; i < currentEntityButtons.size(); ++i) {
        if (currentEntityButtons[i])
            ChangeButtonSize(*currentEntityButtons[i], {0, 0}, buttonTime, Engine::Ease::InBack,
                             delay);
        // Counted from the front, the delay moves on after each odd index: 0 and 1 go together,
        // then 2 and 3.
        if (i % 2 == 1) delay += kStagger;
    }
    delay = 0;
    const float sideStagger = SideButtonStagger();
    for (auto& b : sideButtons) {
        if (!b || b.Get() == playPauseButton) continue;
        ChangeButtonSize(*b, {0, 0}, buttonTime, Engine::Ease::InBack, delay);
        delay += sideStagger;
    }
    for (auto& p : entitySelectPrompts)
        if (p) p->ChangePromptVisibility(false);

    Engine::TweenPtr shrink = ChangeEntitySelectSize(closedEntitySelectSize, kBackgroundTime,
                                                     Engine::Ease::InBack, kBackgroundOvershoot);
    if (shrink) shrink->OnComplete([move] { move.End(); });
}

}  // namespace Zentrel
