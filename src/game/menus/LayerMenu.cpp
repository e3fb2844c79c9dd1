/*
 * Runs the main menu: it lays out and links the top row, animates the panel open and closed, and
 * moves the highlight for keys and pads. The menu button itself is resized into the panel, first
 * to a closed size and then to its full one, with the other parts following from the tween
 * callbacks. UIManager::isMenuMoving, the input context and UIManager::currentLayer tell the rest
 * of the game which stage the menu is in. CalculateMenu has to run before the other steps, since
 * they work on the list of active buttons it fills.
 */
#include "game/menus/LayerMenu.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/TransformTweens.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputActionMap.h"
#include "engine/render/UITweens.h"
#include "engine/tween/TweenManager.h"
#include "game/flow/PackSession.h"
#include "game/input/InputContext.h"
#include "game/input/InputPrompt.h"
#include "game/input/InputState.h"
#include "game/menus/AreaAchievement.h"
#include "game/menus/AreaSettings.h"
#include "game/menus/GameButtonMenu.h"
#include "game/menus/GameButtonReplay.h"
#include "game/menus/GameButtonUndo.h"
#include "game/menus/MenuButton.h"
#include "game/menus/MenuButtonAchievements.h"
#include "game/menus/MenuButtonLevel.h"
#include "game/menus/MenuButtonSettings.h"
#include "game/menus/MenuButtonSolution.h"
#include "game/menus/MenuHost.h"
#include "game/menus/UIManager.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/HeartContainer.h"
#include "game/state/PlayState.h"
#include "game/utils/RectUtils.h"
#include "game/utils/ZentrelUtils.h"

using Engine::Ease;
using Engine::Vec2;
using Halvek::Utils::RectUtils;
using Halvek::ZentrelUtils::ZentrelUtils;

namespace Zentrel {

namespace {

// Held directions repeat after 0.2 s, then two thirds sooner each time, down to 0.075 s.
constexpr float kHoldFirstInterval = 0.2f;
constexpr float kHoldShortestInterval = 0.075f;
constexpr float kHoldShrink = 2.0f / 3.0f;
// The level select opens only over the shipped levels.
constexpr int kLevelCount = 90;

// The levels the level select steps through: a pack's while one is played.
int LevelCount() {
    return PackSession::Active() ? PackSession::Count() : kLevelCount;
}

const Vec2 kUp{0, 1};
const Vec2 kDown{0, -1};
const Vec2 kLeft{-1, 0};
const Vec2 kRight{1, 0};

// Returns a reference, so that opening and closing can switch the context by assigning through it.
InputContext& Context() {
    return InputContextState::current;
}

// The editor under the menu, as the scene lets the menu reach it; none without a scene.
MenuHost* Editor() {
    return MenuHost::current;
}

// A direction with no entry and an entry holding null both come back as null, so callers need a
// single test.
ComponentButton* Neighbour(ComponentButton* button, Vec2 d) {
    if (!button) return nullptr;
    auto it = button->navigationButtons.find(d);
    return it == button->navigationButtons.end() ? nullptr : it->second;
}

// The unit direction d stands for, or nothing for a diagonal or a stick at rest.
bool ToUnitDirection(Vec2& d) {
    for (Vec2 u : {kUp, kDown, kLeft, kRight})
        if (d == u) {
            d = u;
            return true;
        }
    return false;
}

}  // namespace

// Scaling goes to the assigned rect when there is one, which need not be the button's own object.
Engine::Transform& LayerMenu::TransformOf(ComponentButton& button) {
    return button.rectTransform ? button.rectTransform->transform() : button.transform();
}

// All three tests are needed: the context turns to UI as soon as opening starts, long before the
// panel has finished and this layer has become current.
bool LayerMenu::IsOpen() const {
    return !UIManager::isMenuMoving && UIManager::currentLayer == this &&
           Context() == InputContext::UIContext;
}

void LayerMenu::Start() {
    // The order matters: CloseMenuItems shrinks the buttons in activeButtons, which CalculateMenu
    // has just filled.
    CalculateMenu();
    CloseMenuItems();
    // The highlight starts on the first top button; a menu without a top row starts on the level
    // select.
    if (!activeButtons.empty())
        lastSelected = activeButtons.front();
    else if (!levelButtons.empty())
        lastSelected = levelButtons.front();
}

void LayerMenu::OnDestroy() {
    // A pending repeat would otherwise stay scheduled after the menu is gone.
    if (holdTween) holdTween->Kill();
    holdTween = nullptr;
}

// ---- the top row and its links ------------------------------------------------------------------

void LayerMenu::CalculateMenu() {
    activeButtons.clear();
    // Entries 3 to 5 are switched off whatever was authored for them; a shorter list ends the loop
    // early.
    for (size_t i = 3; i < topButtons.size() && i <= 5; ++i) topButtons[i].active = false;
    for (auto& entry : topButtons) {
        if (!entry.button) continue;
        if (entry.active)
            activeButtons.push_back(entry.button);
        else
            entry.button->gameObject().SetActive(false);
    }
    // The count sets the places and the panel's width: three buttons open it to 4 + 120 * 3 = 364,
    // and an empty row counts as one and gives 124.
    const int n = static_cast<int>(activeButtons.size());
    for (int i = 0; i < n; ++i)
        if (activeButtons[static_cast<size_t>(i)]->rectTransform)
            activeButtons[static_cast<size_t>(i)]->rectTransform->anchoredPosition.x =
                static_cast<float>(peakTopButtons) +
                static_cast<float>(i) * static_cast<float>(gapTopButtons);
    // An empty row still leaves the panel one square wide, so that it never folds into a strip.
    openedMenuSize = {4.0f + 120.0f * static_cast<float>(std::max(n, 1)), 124};

    ComponentButton* firstLevel = levelButtons.empty() ? nullptr : levelButtons.front().Get();
    // Neighbours are linked left and right without wrapping round: no left link is set on the
    // first button and no right link on the last. Down leads from the whole row to the first level
    // button, or to null when there is none.
    for (int i = 0; i < n; ++i) {
        ComponentButton& b = *activeButtons[static_cast<size_t>(i)];
        if (i > 0) b.navigationButtons[kLeft] = activeButtons[static_cast<size_t>(i - 1)].Get();
        if (i < n - 1)
            b.navigationButtons[kRight] = activeButtons[static_cast<size_t>(i + 1)].Get();
        b.navigationButtons[kDown] = firstLevel;
    }
    ComponentButton* firstTop = n > 0 ? activeButtons.front().Get() : nullptr;
    for (auto& level : levelButtons)
        if (level) level->navigationButtons[kUp] = firstTop;
}

// Puts every part into its closed state without animation, so that the first opening starts from
// the same sizes that a finished closing leaves.
void LayerMenu::CloseMenuItems() {
    if (menuCloser) menuCloser->color.a = 0;
    if (menuButton && menuButton->rectTransform) {
        Engine::RectTransform& r = *menuButton->rectTransform;
        r.anchoredPosition = menuButtonPosition;
        r.sizeDelta = buttonMenuSize;
        r.pivot = {0.5f, 0.5f};
    }
    for (auto& b : activeButtons)
        if (b) TransformOf(*b).SetLocalScale({0, 0, 0});
    for (auto& b : levelButtons)
        if (b) TransformOf(*b).SetLocalScale({0, 0, 0});
    if (levelNumber) levelNumber->transform().SetLocalScale({0, 0, 0});
    if (areaAchievement) areaAchievement->SetClosed();
    if (levelSelectArea) levelSelectArea->sizeDelta = closedlevelSelectSize;
    if (PlayState::mode == GameMode::SandboxEdit) ChangeTopButtonsSize({0, 0}, 0, Ease::Linear);
    if (canvasGroup) canvasGroup->alpha = 0;
}

// ---- the animation steps ------------------------------------------------------------------------

void LayerMenu::ChangeButtonSize(Engine::Transform& t, Vec2 target, float duration, Ease ease,
                                 float delay) {
    // With no duration and no delay the scale is set on the spot, which is how CloseMenuItems
    // hides undo and restart before the first frame of any animation.
    if (duration <= 0 && delay <= 0) {
        t.SetLocalScale({target.x, target.y, 0});
        return;
    }
    Engine::TransformTweens::Scale(t, {target.x, target.y, 0}, duration)
        ->SetEase(ease)
        .SetDelay(delay);
}

bool LayerMenu::LevelSelectOpens() const {
    // Levels count from 1. In a pack of 12 levels, indices 1 to 12 open the level select, while 0
    // and 13 leave it closed.
    return PlayState::mode == GameMode::Game && PlayState::levelIndex >= 1 &&
           PlayState::levelIndex <= LevelCount();
}

void LayerMenu::ChangeLevelSelectSize(Vec2 size, float duration, Ease ease) {
    // Growing is refused outside normal play, but shrinking is let through in any mode, so an area
    // that is still open can be folded.
    if (size.x > 0 && PlayState::mode != GameMode::Game) return;
    if (PlayState::levelIndex < 1 || PlayState::levelIndex > LevelCount()) return;
    if (!levelSelectArea) return;
    Engine::Ref<LayerMenu> self(this);
    Engine::UITweens::SizeDelta(*levelSelectArea, size, duration)->SetEase(ease).OnComplete([self] {
        if (!self) return;
        // The level buttons are set up again for the current level once the resize has ended,
        // after folding as well as after opening. The cast passes over entries of another type,
        // such as the solution button.
        for (auto& b : self->levelButtons)
            if (auto* level = dynamic_cast<MenuButtonLevel*>(b.Get()))
                level->Init(PlayState::levelIndex);
    });
}

void LayerMenu::ChangeMenuCloserAlpha(float alpha, float duration) {
    if (!menuCloser) return;
    Engine::UITweens::Fade(*menuCloser, alpha, duration)->SetEase(Ease::Linear);
}

void LayerMenu::FoldLevelSelect(bool fold) {
    if (!LevelSelectOpens()) return;
    const Vec2 scale = fold ? Vec2{0, 0} : Vec2{1, 1};
    const Ease ease = fold ? Ease::InBack : Ease::OutBack;
    // The area leads when unfolding: the number follows after 0.1 s and the buttons after 0.2 s,
    // so they do not appear before there is room for them. Folding starts all of them together.
    ChangeLevelSelectSize(fold ? closedlevelSelectSize : openedlevelSelectSize, 0.5f, ease);
    if (levelNumber)
        ChangeButtonSize(levelNumber->transform(), scale, buttonTime, ease, fold ? 0 : 0.1f);
    for (auto& b : levelButtons)
        if (b) ChangeButtonSize(TransformOf(*b), scale, buttonTime, ease, fold ? 0 : 0.2f);
}

void LayerMenu::FoldHearts(bool fold, float duration) {
    HeartContainer* hearts = HeartContainer::instance.Get();
    if (!hearts) return;
    // Flattened rather than shrunk: they keep their width, so the top bar's fit around them does
    // not change while the menu opens over them.
    const Engine::Vec3 target{1, fold ? 0.0f : 1.0f, 1};
    Engine::TransformTweens::Scale(hearts->transform(), target, duration)
        ->SetEase(fold ? Ease::InBack : Ease::OutBack);
}

void LayerMenu::ChangeTopButtonsSize(Vec2 size, float duration, Ease ease) {
    // A width of exactly 1 means shown, so callers pass {1, 1} or {0, 0}; any other size would
    // hide the device prompts.
    const bool show = size.x == 1;
    for (ComponentButton* b : {static_cast<ComponentButton*>(undoButton.Get()),
                               static_cast<ComponentButton*>(replayButton.Get())}) {
        if (!b) continue;
        ChangeButtonSize(TransformOf(*b), size, duration, ease, 0);
        if (b->prompt) b->prompt->ChangePromptVisibility(show);
    }
}

// ---- opening and closing ------------------------------------------------------------------------

void LayerMenu::OpenMenu() {
    // A second call during the animation, or with the menu already open, does nothing, so two
    // openings cannot run over each other.
    if (Context() == InputContext::UIContext || UIManager::isMenuMoving) return;
    // The hold is captured by the callbacks below and ended in the last one, so the menu counts as
    // moving through both stages, 0.5 s and 0.75 s.
    const RunningCount::Hold move = UIManager::isMenuMoving.Begin();
    if (AudioManager::instance) AudioManager::instance->PlaySFX(menuOpen, 0, false);
    if (menuButton) menuButton->SetInteractable(false);
    // The context changes before the first tween, so whatever reads it, such as the redo and hint
    // buttons, reacts at once and not when the panel is ready.
    Context() = InputContext::UIContext;
    if (MenuHost* editor = Editor()) {
        if (PlayState::mode == GameMode::SandboxPlay)
            editor->SizePlayPause({0, 0}, buttonTime, Ease::InBack);
        else if (PlayState::mode == GameMode::SandboxEdit)
            editor->CloseEditorMenu();
    }
    ChangeTopButtonsSize({0, 0}, buttonTime, Ease::InBack);
    // The open panel reaches across the top of the screen, where the hearts stand.
    FoldHearts(true, buttonTime);
    if (MenuHost* editor = Editor()) editor->SizeSelectionFrame({0, 0}, Ease::InBack);
    if (menuButton && menuButton->prompt) menuButton->prompt->ChangePromptVisibility(false);
    if (!menuButton || !menuButton->rectTransform) {
        UIManager::currentLayer = this;
        return;
    }

    Engine::Ref<LayerMenu> self(this);
    Engine::UITweens::SizeDelta(*menuButton->rectTransform, closedMenuSize, 0.5f)
        ->SetEase(Ease::InBack)
        .OnComplete([self, move] {
            if (!self || !self->menuButton) return;
            LayerMenu& m = *self;
            auto* selected = dynamic_cast<MenuButton*>(selectedButton.Get());
            // The blur is left out when the selected button asks for a clear view of the board.
            if (!selected || !selected->KeepsBoardClear()) ZentrelUtils::CameraBlur(true, 0.2f);
            m.ChangeMenuCloserAlpha(0.25f, 0.2f);
            // Listeners are told between the two stages, when the button is at its closed size.
            // The menu icon therefore starts to shrink just as the panel starts to grow.
            OnMenuChange.Invoke(true);
            Engine::RectTransform& rect = *m.menuButton->rectTransform;
            // With the pivot at the middle of the left edge, the added width goes to the right and
            // the left edge stays put.
            RectUtils::SetPivot(rect, {0, 0.5f});
            Engine::UITweens::SizeDelta(rect, m.openedMenuSize, 0.75f)
                ->SetEase(Ease::OutBack, 1.25f)
                .OnComplete([self, move] {
                    Context() = InputContext::UIContext;
                    // The layer is made current before the hold ends. Once the menu no longer
                    // counts as moving, input already has a layer to go to.
                    if (self) UIManager::currentLayer = self.Get();
                    move.End();
                });
            m.ChangeLevelSelectSize(openedlevelSelectSize, 0.75f, Ease::OutBack);
            // The arrows and the number stand in the level select: where it stays closed (in the
            // editor) they stay away too, rather than float over the board.
            if (m.LevelSelectOpens() && m.levelNumber)
                m.ChangeButtonSize(m.levelNumber->transform(), {1, 1}, buttonTime, Ease::OutBack,
                                   0.1f);
            for (auto& b : m.levelButtons)
                if (b && m.LevelSelectOpens())
                    m.ChangeButtonSize(TransformOf(*b), {1, 1}, buttonTime, Ease::OutBack, 0.2f);
            // More buttons follow each other faster: four give 0.1 - 0.02 = 0.08 s, so they start
            // at 0, 0.08, 0.16 and 0.24 s.
            const float stagger = 0.1f - 0.005f * static_cast<float>(m.activeButtons.size());
            for (size_t i = 0; i < m.activeButtons.size(); ++i)
                if (auto& b = m.activeButtons[i])
                    m.ChangeButtonSize(TransformOf(*b), {1, 1}, buttonTime, Ease::OutBack,
                                       stagger * static_cast<float>(i));
        });
}

// Closing mirrors OpenMenu: the contents shrink while the panel folds to its closed size, then the
// panel becomes the plain button again. The context stays UI until the very end, so the game does
// not take input during the animation.
void LayerMenu::CloseMenu() {
    if (Context() != InputContext::UIContext || UIManager::isMenuMoving) return;
    MenuButtonSolution::StopAsking();
    const RunningCount::Hold move = UIManager::isMenuMoving.Begin();
    if (AudioManager::instance) AudioManager::instance->PlaySFX(menuClose, 0, false);
    const size_t n = activeButtons.size();
    const float stagger = 0.1f - 0.005f * static_cast<float>(n);
    // The delays run backwards, so the row empties from the right: of four buttons the last starts
    // at once and the first after 0.24 s.
    for (size_t i = 0; i < n; ++i)
        if (auto& b = activeButtons[i])
            ChangeButtonSize(TransformOf(*b), {0, 0}, buttonTime, Ease::InBack,
                             stagger * static_cast<float>(n - 1 - i));
    // An open achievements panel is closed through its own top button, found by type because its
    // place in the row is not fixed. The settings page below is handled the same way.
    if (AreaAchievement::menuOpened)
        for (auto& entry : topButtons)
            if (auto* achievements = dynamic_cast<MenuButtonAchievements*>(entry.button.Get()))
                achievements->CloseMenu();
    if (AreaSettings::menuOpened)
        for (auto& entry : topButtons)
            if (auto* settings = dynamic_cast<MenuButtonSettings*>(entry.button.Get()))
                settings->CloseMenu();
    for (auto& b : levelButtons)
        if (b) ChangeButtonSize(TransformOf(*b), {0, 0}, buttonTime, Ease::InBack, 0.1f);
    if (levelNumber)
        ChangeButtonSize(levelNumber->transform(), {0, 0}, buttonTime, Ease::InBack, 0.2f);
    ChangeLevelSelectSize(closedlevelSelectSize, 0.75f, Ease::InBack);

    // Both ways out use this, the animated one and the one without a button. The layer is cleared
    // first, then handed to the editor when the mode is not normal play, and the context is given
    // back to the game last.
    auto finish = [move](Engine::Ref<LayerMenu> self) {
        move.End();
        if (self && self->menuButton) self->menuButton->SetInteractable(true);
        UIManager::currentLayer = nullptr;
        if (PlayState::mode != GameMode::Game)
            if (MenuHost* editor = Editor()) UIManager::currentLayer = editor->EditorLayer();
        Context() = InputContext::GameContext;
    };
    Engine::Ref<LayerMenu> self(this);
    if (!menuButton || !menuButton->rectTransform) {
        finish(self);
        return;
    }
    Engine::UITweens::SizeDelta(*menuButton->rectTransform, closedMenuSize, 0.75f)
        ->SetEase(Ease::InBack)
        .OnComplete([self, finish] {
            if (!self || !self->menuButton) return;
            LayerMenu& m = *self;
            MenuHost* editor = Editor();
            if (PlayState::mode == GameMode::SandboxEdit) {
                // Undo and restart stay away while editing.
                if (editor) editor->OpenEditorMenu();
                m.ChangeTopButtonsSize({0, 0}, buttonTime, Ease::InBack);
            } else {
                m.ChangeTopButtonsSize({1, 1}, buttonTime, Ease::OutBack);
                if (PlayState::mode == GameMode::SandboxPlay && editor)
                    editor->SizePlayPause({1, 1}, buttonTime, Ease::OutBack);
            }
            m.FoldHearts(false, buttonTime);
            ZentrelUtils::CameraBlur(false, 0.2f);
            m.ChangeMenuCloserAlpha(0, 0.2f);
            OnMenuChange.Invoke(false);
            Engine::RectTransform& rect = *m.menuButton->rectTransform;
            // The pivot returns to the centre before the last resize, so the button grows evenly
            // about its middle, as CloseMenuItems sets it.
            RectUtils::SetPivot(rect, {0.5f, 0.5f});
            // The prompt and the editor's selection frame wait 0.1 s. The mode is read again when
            // the delay ends, so the frame returns just in edit mode.
            Engine::TweenManager::Get().DelayedCall(0.1f, [self] {
                if (PlayState::mode == GameMode::SandboxEdit)
                    if (MenuHost* editor = Editor())
                        editor->SizeSelectionFrame({1, 1}, Ease::OutBack);
                if (self && self->menuButton && self->menuButton->prompt)
                    self->menuButton->prompt->ChangePromptVisibility(true);
            });
            Engine::UITweens::SizeDelta(rect, buttonMenuSize, 0.5f)
                ->SetEase(Ease::OutBack, 1.25f)
                .OnComplete([self, finish] { finish(self); });
        });
}

// ---- navigation ---------------------------------------------------------------------------------

void LayerMenu::SelectAction(const Engine::CallbackContext& context) {
    if (UIManager::isMenuMoving) return;
    if (!InputState::userInterfaceActionMap ||
        context.actionMap() != InputState::userInterfaceActionMap)
        return;
    Vec2 d = context.ReadValue<Vec2>();
    if (!ToUnitDirection(d)) return;
    // With nothing highlighted, for example after the pointer has left a button, navigation goes
    // on from the last selected one.
    if (!selectedButton) selectedButton = lastSelected;
    ComponentButton* next = Neighbour(selectedButton.Get(), d);
    if (!next) return;
    // A disabled neighbour blocks the move, except downwards, where another level button may be
    // usable. HoldAction looks the neighbour up again, so it finds the new link.
    if (!next->interactable()) {
        if (d != kDown) return;
        if (!RelinkDown()) return;
    }
    // HoldAction makes the first move itself and then plans the repeats. If the action is no
    // longer in progress, the planned repeat is dropped.
    if (context.action().IsInProgress()) {
        HoldAction(d, kHoldFirstInterval, context);
    } else if (holdTween) {
        holdTween->Kill();
    }
}

// Points the top row's down links at the first usable level button. It returns true when a link
// changed, and false when no level button is usable or the first top button already leads there,
// so the caller gives up and does not try the same link again.
bool LayerMenu::RelinkDown() {
    ComponentButton* usable = nullptr;
    for (auto& b : levelButtons)
        if (b && b->interactable()) {
            usable = b.Get();
            break;
        }
    if (!usable) return false;
    bool changed = false;
    for (auto& top : activeButtons) {
        if (!top) continue;
        if (Neighbour(top.Get(), kDown) == usable) break;
        top->navigationButtons[kDown] = usable;
        changed = true;
    }
    return changed;
}

// Makes one move and plans the next by calling itself after the interval. The chain ends when the
// action is let go or the way is blocked.
void LayerMenu::HoldAction(Vec2 d, float interval, const Engine::CallbackContext& context) {
    if (!context.action().IsInProgress()) {
        if (holdTween) holdTween->Kill();
        return;
    }
    ComponentButton* next = Neighbour(selectedButton.Get(), d);
    if (!next) return;
    if (!next->interactable()) {
        if (d != kDown || !RelinkDown()) return;
    }
    ComponentButton* selected = selectedButton.Get();
    // The way back is remembered only between the top row and the level select: the level
    // select's own rows (the solution button under the arrows) keep their links.
    auto inTopRow = [this](const ComponentButton* b) {
        for (auto& top : activeButtons)
            if (top.Get() == b) return true;
        return false;
    };
    // Going up from a level button makes it the down target of the whole top row, so that down
    // returns to it even after moving sideways. Going down does the same for the level buttons' up
    // links.
    if (d == kUp && inTopRow(next)) {
        for (auto& top : activeButtons)
            if (top) top->navigationButtons[kDown] = selected;
    } else if (d == kDown && inTopRow(selected)) {
        for (auto& level : levelButtons)
            if (level) level->navigationButtons[kUp] = selected;
    }
    selected->OnExit();
    // The move was checked from selectedButton but is carried out from lastSelected, so both have
    // to name the same button here. Leaving comes before entering, so the old highlight is gone
    // when the new one appears.
    if (ComponentButton* target = Neighbour(lastSelected.Get(), d)) target->OnEnter();

    // The earlier repeat is killed before a new one is planned, so a single chain runs even when
    // the direction changes.
    if (holdTween) holdTween->Kill();
    // The waits become 0.2, about 0.133 and about 0.089 s; the next would be 0.059 and is held at
    // 0.075.
    const float nextInterval =
        std::clamp(interval * kHoldShrink, kHoldShortestInterval, kHoldFirstInterval);
    Engine::Ref<LayerMenu> self(this);
    holdTween = Engine::TweenManager::Get().DelayedCall(
        interval,
        [self, d, nextInterval, context] {
            if (self) self->HoldAction(d, nextInterval, context);
        },
        true);
}

void LayerMenu::SubmitDownAction() {
    if (UIManager::isMenuMoving || Context() != InputContext::UIContext) return;
    if (selectedButton) selectedButton->OnDown();
}

void LayerMenu::SubmitUpAction() {
    if (UIManager::isMenuMoving || Context() != InputContext::UIContext) return;
    // A release counts when this button also took the press. One whose press came before the menu
    // accepted input does nothing.
    if (selectedButton && selectedButton->isPressing) selectedButton->OnUp();
}

}  // namespace Zentrel
