/*
 * Runs a page of setting lines that unfolds under the menu bar, scrolls, steps options and rebinds
 * controls. OpenMenu and CloseMenu tween the height under a hold on UIManager::isMenuMoving; once
 * no move runs, LateUpdate sets the height itself. Clicks arrive at Press and sideways keys at
 * Step, and Refresh shows what they changed. A rebind is a wait over many frames: StartCapture
 * turns the game's actions off, UpdateCapture polls the devices, and FinishCapture tries the
 * control pressed. The wait ends in CancelCapture, which turns the actions on again.
 */
#include "game/menus/AreaSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/TransformTweens.h"
#include "engine/input/Gamepad.h"
#include "engine/input/InputActionMap.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Keyboard.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/UITweens.h"
#include "game/input/InputMaster.h"
#include "game/input/InputState.h"
#include "game/input/InputUtils.h"
#include "game/menus/LayerMenu.h"
#include "game/menus/SettingButton.h"
#include "game/menus/UIManager.h"
#include "game/state/PlayerOptions.h"

using Engine::Ease;
using Engine::Vec2;

namespace Zentrel {

namespace {

constexpr float kScreenMargin = 16;  // canvas units kept free below the open page
constexpr float kPressPoint = 0.5f;
constexpr int kFewestShown = 3;  // lines shown however small the canvas

const Engine::Keyboard* CurrentKeyboard() {
    Engine::InputSystem* system = InputUtils::inputSystem();
    return system ? &system->keyboard() : nullptr;
}

bool UsingPointer() {
    const InputDevice d = InputState::currentInputDevice;
    return d == InputDevice::Mouse || d == InputDevice::Touch;
}

// The search goes on behind the text just put in, so a replacement that contains the placeholder
// is not replaced again and the loop ends.
void Replace(std::string& text, const std::string& what, const std::string& with) {
    for (size_t at = text.find(what); at != std::string::npos;
         at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

}  // namespace

// ---- opening and closing ------------------------------------------------------------------------

float AreaSettings::OpenHeight() const {
    // With shown_ at 0 the height is that of all lines. For 5 shown lines, padding 10, row 40, gap
    // 10 and status 30 it is 20 + 250 + 30 = 300.
    const float n = static_cast<float>(shown_ > 0 ? shown_ : static_cast<int>(rows.size()));
    return 2 * tuning.padding + n * (tuning.rowHeight + tuning.rowGap) + tuning.statusHeight;
}

// Settles how many lines fit, then which ones, then where each goes. It reads the panel's y, so
// Place has to run before it when the canvas or the menu bar may have changed.
void AreaSettings::Layout() {
    const int n = static_cast<int>(rows.size());
    const float pitch = tuning.rowHeight + tuning.rowGap;
    const Engine::Canvas* canvas = settingsMenu ? settingsMenu->canvas() : nullptr;
    shown_ = n;
    if (canvas && settingsMenu) {
        const float room = canvas->size().y + settingsMenu->anchoredPosition.y - kScreenMargin;
        // The gap under the last line need not fit, so one gap is added back. With padding 10,
        // status 30, row 40 and gap 10, a room of 300 gives (300 - 20 - 30 + 10) / 50 = 5.2, so 5
        // lines.
        const float fit = (room - 2 * tuning.padding - tuning.statusHeight + tuning.rowGap) / pitch;
        // The min keeps the lower limit from passing the upper one, which std::clamp does not
        // allow: with 2 lines both limits are 2.
        shown_ = std::clamp(static_cast<int>(std::floor(fit)), std::min(n, kFewestShown), n);
    }
    // Scroll and ShowRow may leave first_ out of range and count on this line. A scroll up from 0
    // gives -1 and ends at 0; with 5 of 8 lines shown, the last start is 3.
    first_ = std::clamp(first_, 0, n - shown_);
    for (int i = 0; i < n; ++i) {
        SettingButton* row = rows[static_cast<size_t>(i)].Get();
        if (!row) continue;
        const bool shown = i >= first_ && i < first_ + shown_;
        if (row->gameObject().activeSelf() != shown) row->gameObject().SetActive(shown);
        if (row->rectTransform)
            row->rectTransform->anchoredPosition.y =
                -tuning.padding - tuning.rowHeight / 2 - static_cast<float>(i - first_) * pitch;
    }
    // The two scroll buttons stay hidden while the page moves, since it is not yet at the height
    // the lines are laid out for.
    const bool open = menuOpened && !UIManager::isMenuMoving;
    if (moreAbove) moreAbove->gameObject().SetActive(open && first_ > 0);
    if (moreBelow) moreBelow->gameObject().SetActive(open && first_ + shown_ < n);
}

void AreaSettings::Scroll(int lines) {
    first_ += lines;
    Layout();
}

void AreaSettings::ShowRow(int index) {
    if (index < first_) first_ = index;
    if (index >= first_ + shown_) first_ = index - shown_ + 1;
    Layout();
}

void AreaSettings::OpenMenu() {
    if (UIManager::isMenuMoving) return;
    const RunningCount::Hold move = UIManager::isMenuMoving.Begin();
    menuOpened = true;
    first_ = 0;
    FoldLevelSelect(true);
    // Place sets the panel's y, Layout counts the lines that fit below it, and OpenHeight reads
    // that count for the tween at the end, so the three depend on this order.
    Place();
    Layout();
    Refresh();
    SetStatus(tuning.Text("idle"));
    // Lines out of view are scaled up too, because Layout only switches them on when they are
    // scrolled in and gives them no tween.
    for (size_t i = 0; i < rows.size(); ++i)
        if (SettingButton* row = rows[i].Get())
            Engine::TransformTweens::Scale(row->transform(), {1, 1, 1}, kRowTime)
                ->SetEase(Ease::OutBack)
                .SetDelay(0.1f + kRowStagger * static_cast<float>(i));
    if (status)
        Engine::TransformTweens::Scale(status->transform(), {1, 1, 1}, kRowTime)
            ->SetEase(Ease::OutBack)
            .SetDelay(0.1f + kRowStagger * static_cast<float>(rows.size()));
    Engine::Ref<AreaSettings> self(this);
    auto opened = [self, move] {
        // The hold ends before the early return, or the menu would stay marked as moving when the
        // page is gone or closed by now.
        move.End();
        if (!self || !menuOpened) return;
        UIManager::currentLayer = self.Get();
        // A key or a pad that opened the page goes on to its first line.
        if (!UsingPointer() && !self->rows.empty() && self->rows.front() &&
            LayerMenu::selectedButton.Get() == self->settingsButton.Get())
            self->MoveHighlight(self->settingsButton.Get(), self->rows.front().Get());
    };
    // Without a panel there is no tween to wait for, so the end of the move runs at once.
    if (!settingsMenu) {
        opened();
        return;
    }
    Engine::UITweens::SizeDelta(*settingsMenu, {settingsMenu->sizeDelta.x, OpenHeight()},
                                kPanelTime)
        ->SetEase(Ease::OutBack, 1.0f)
        .OnComplete(opened);
}

void AreaSettings::CloseMenu(std::function<void()> onComplete) {
    // The wait for a key keeps the game's actions off, so it has to end before the page folds
    // away.
    CancelCapture();
    // Folded away as the main menu closes, the page leaves the level select and the highlight to
    // the menu.
    const bool alone = !UIManager::isMenuMoving;
    // This hold marks the menu as moving, so alone has to be read before it begins.
    const RunningCount::Hold move = UIManager::isMenuMoving.Begin();
    if (alone) FoldLevelSelect(false);
    // The highlight leaves the lines for the button that opened them.
    if (ComponentButton* selected = LayerMenu::selectedButton.Get())
        for (auto& row : rows)
            if (row.Get() == selected) {
                // A null target only takes the highlight off the line.
                MoveHighlight(selected, alone ? settingsButton.Get() : nullptr);
                break;
            }
    // SelectAction starts from lastSelected when nothing is selected, so a line that folds away
    // must not stay there.
    for (auto& row : rows)
        if (row && LayerMenu::lastSelected.Get() == row.Get())
            LayerMenu::lastSelected = settingsButton;
    // The bottom line folds first: of 8 lines the last waits 0 steps of kRowStagger and the first
    // waits 7.
    for (size_t i = rows.size(); i-- > 0;)
        if (SettingButton* row = rows[i].Get())
            Engine::TransformTweens::Scale(row->transform(), {0, 0, 0}, kRowTime)
                ->SetEase(Ease::InBack)
                .SetDelay(kRowStagger * static_cast<float>(rows.size() - 1 - i));
    if (status)
        Engine::TransformTweens::Scale(status->transform(), {0, 0, 0}, kRowTime)
            ->SetEase(Ease::InBack);
    Engine::Ref<AreaSettings> self(this);
    auto done = [self, move, onComplete = std::move(onComplete)] {
        move.End();
        menuOpened = false;
        // The layer goes back to the menu only if this page still holds it, so one that took over
        // during the fold stays current.
        if (self && UIManager::currentLayer.Get() == self.Get())
            UIManager::currentLayer =
                UIManager::instance ? static_cast<Layer*>(UIManager::instance->menuLayer.Get())
                                    : nullptr;
        // Called last, so the caller finds the page marked closed, its hold ended and the layer
        // handed back.
        if (onComplete) onComplete();
    };
    if (!settingsMenu) {
        done();
        return;
    }
    Engine::UITweens::SizeDelta(*settingsMenu, {settingsMenu->sizeDelta.x, 0}, kPanelTime)
        ->SetEase(Ease::InBack, 1.0f)
        .OnComplete(std::move(done));
}

void AreaSettings::SetClosed() {
    if (settingsMenu) settingsMenu->sizeDelta.y = 0;
    for (auto& row : rows)
        if (row) row->transform().SetLocalScale({0, 0, 0});
    if (status) status->transform().SetLocalScale({0, 0, 0});
}

void AreaSettings::Place() {
    const Engine::Canvas* canvas = settingsMenu ? settingsMenu->canvas() : nullptr;
    if (!canvas || !menuBar) return;
    const Vec2 size = canvas->size();
    const Vec2 corner = menuBar->LocalToCanvas(size).Apply(menuBar->RectIn(size).min);
    // Canvas points count up from the bottom edge, the panel's y from the top edge. With a canvas
    // height of 1080, a bar that ends at 980 and a gap of 10, y is 980 - 1080 - 10 = -110.
    settingsMenu->anchoredPosition.y = corner.y - size.y - tuning.panelGap;
    // Measured from the middle of the canvas: a corner at 100 on a width of 1920 gives -860.
    leftEdge_ = corner.x - size.x / 2;
}

void AreaSettings::FoldLevelSelect(bool fold) {
    if (UIManager::instance && UIManager::instance->menuLayer)
        UIManager::instance->menuLayer->FoldLevelSelect(fold);
}

void AreaSettings::LateUpdate() {
    if (!settingsMenu) return;
    Engine::RectTransform& panel = *settingsMenu;
    // The bar's place sets the panel's y, which sets the number of lines and with it OpenHeight,
    // so both calls come before the height and the scale are worked out.
    Place();
    Layout();
    if (auto* image = panel.gameObject().GetComponent<Engine::Image>())
        image->SetEnabled(panel.sizeDelta.y > 1);
    // A new UI scale while the page is open: it takes the height of the lines that fit now.
    if (menuOpened && !UIManager::isMenuMoving) panel.sizeDelta.y = OpenHeight();
    const Engine::Canvas* canvas = panel.canvas();
    if (!canvas) return;
    // Where even the fewest lines do not fit, the page shrinks to stay whole on screen; it hangs
    // from its left edge and stays between the screen's sides.
    const float room = canvas->size().y + panel.anchoredPosition.y - kScreenMargin;
    const float across = canvas->size().x - 2 * kScreenMargin;
    // The tighter of height and width decides, and the page does not grow past 1. A room of 200
    // for a height of 300 gives about 0.67.
    const float scale =
        std::clamp(std::min(room / OpenHeight(), across / panel.sizeDelta.x), 0.1f, 1.0f);
    panel.transform().SetLocalScale({scale, scale, 1});
    const float width = panel.sizeDelta.x * scale;
    const float half = canvas->size().x / 2 - kScreenMargin - width / 2;
    // The panel's x is that of its middle, so half the scaled width is added to the left edge. On
    // a canvas 1920 wide, a page of 600 at scale 1 with its edge at -860 gets -560, inside the
    // limits of 644 to either side. A page too wide for the margins has both limits at 0 and is
    // centred.
    panel.anchoredPosition.x = leftEdge_ + width / 2;
    panel.anchoredPosition.x =
        std::clamp(panel.anchoredPosition.x, -std::max(half, 0.0f), std::max(half, 0.0f));
    // Comes last, because the pointer's new spot depends on the place and scale just set.
    KeepPointerOnRow();
}

void AreaSettings::KeepPointerOnRow() {
    SettingButton* row = pointerRow_.Get();
    // Cleared at once, so the pointer is moved once for each step of the scale and is free again
    // in the next frame.
    pointerRow_ = nullptr;
    if (!row || !menuOpened) return;
    const auto at =
        std::find_if(rows.begin(), rows.end(),
                     [row](const Engine::Ref<SettingButton>& r) { return r.Get() == row; });
    if (at == rows.end() || !row->rectTransform) return;
    // A new scale can leave fewer lines in view, so the line is scrolled in before its place is
    // read.
    ShowRow(static_cast<int>(at - rows.begin()));
    const Engine::Canvas* canvas = row->rectTransform->canvas();
    Engine::InputSystem* system = InputUtils::inputSystem();
    if (!canvas || !system) return;
    const Vec2 spot = row->rectTransform->LocalToCanvas(canvas->size()).Apply(pointerInRow_);
    // Canvas units times scaleFactor give screen pixels: at a factor of 1.5 the spot (200, 100)
    // becomes (300, 150).
    system->mouse().WarpCursorPosition(spot * canvas->scaleFactor());
}

void AreaSettings::Update() {
    if (menuOpened && !UIManager::isMenuMoving && !capturing_)
        if (Engine::InputSystem* system = InputUtils::inputSystem()) {
            // The wheel over the page scrolls its lines.
            const float wheel = system->mouse().scroll().y;
            // A positive wheel value moves one line towards the first, a negative one towards the
            // last, whatever its size.
            if (wheel != 0 && settingsMenu && settingsMenu->Contains(system->mouse().position()))
                Scroll(wheel > 0 ? -1 : 1);
        }
    UpdateCapture();
}

void AreaSettings::OnDisable() {
    // A page that is switched off during a wait must not leave the game's actions off.
    CancelCapture();
}

void AreaSettings::OnDestroy() {
    CancelCapture();
    menuOpened = false;
}

// ---- the lines ----------------------------------------------------------------------------------

void AreaSettings::Refresh() {
    // Each line is rewritten from the stored options and bindings, not from what has just changed,
    // so this can follow any change. A setting that matches no branch gets empty texts.
    const Engine::Keyboard* keyboard = CurrentKeyboard();
    for (auto& ref : rows) {
        SettingButton* row = ref.Get();
        if (!row || !row->value) continue;
        std::string value, pad;
        if (row->setting == "palette") {
            value = tuning.Text(PlayerOptions::palette() == PlayerOptions::Palette::Colourblind
                                    ? "paletteColourblind"
                                    : "paletteDefault");
        } else if (row->setting == "motion") {
            value = tuning.Text(PlayerOptions::reducedMotion() ? "on" : "off");
        } else if (row->setting == "scale") {
            // Rounded, because the cast alone would cut a product such as 114.99 to 114 instead of
            // 115.
            value = std::to_string(static_cast<int>(std::lround(PlayerOptions::uiScale() * 100))) +
                    " %";
        } else if (const auto* entry =
                       BindingOverrides::table().Find(row->setting.substr(sizeof("rebind:") - 1))) {
            // Entries are compared by address, so the one StartCapture kept has to stay in its
            // place in the table while the wait runs.
            const bool waiting = capturing_ == entry;
            value = waiting
                        ? "..."
                        : BindingOverrides::Describe(
                              BindingOverrides::PathOf(*entry, BindingOverrides::Column::Keyboard),
                              keyboard);
            pad = waiting ? "..."
                          : BindingOverrides::Describe(
                                BindingOverrides::PathOf(*entry, BindingOverrides::Column::Pad),
                                keyboard);
        }
        row->value->text = value;
        if (row->padValue) row->padValue->text = pad;
    }
}

void AreaSettings::Press(SettingButton& row) {
    if (capturing_) {
        // A click anywhere on the page while it waits for a key gives up the wait.
        CancelCapture();
        SetStatus(tuning.Text("cancelled"));
        return;
    }
    // The scroll buttons are known by their address and are sorted out before a setting is read.
    if (&row == moreAbove.Get() || &row == moreBelow.Get()) {
        Scroll(&row == moreAbove.Get() ? -1 : 1);
        return;
    }
    if (row.IsOption()) {
        Step(row, 1);
        return;
    }
    // The name starts after the seven characters of "rebind:", and substr throws on a setting
    // shorter than that.
    const std::string name = row.setting.substr(sizeof("rebind:") - 1);
    if (name == "reset") {
        BindingOverrides::ResetAll();
        Refresh();
        SetStatus(tuning.Text("resetDone"));
        return;
    }
    // A name without an entry in the table starts no wait.
    if (const auto* entry = BindingOverrides::table().Find(name)) StartCapture(*entry);
}

// The direction matters only for the scale; palette and motion have two values and flip either
// way.
void AreaSettings::Step(SettingButton& row, int direction) {
    if (row.setting == "palette") {
        PlayerOptions::SetPalette(PlayerOptions::palette() == PlayerOptions::Palette::Default
                                      ? PlayerOptions::Palette::Colourblind
                                      : PlayerOptions::Palette::Default);
    } else if (row.setting == "motion") {
        PlayerOptions::SetReducedMotion(!PlayerOptions::reducedMotion());
    } else if (row.setting == "scale") {
        // The step nearest the scale now, then the next one round.
        const auto& steps = tuning.scaleSteps;
        // The stored scale need not be one of the steps: with steps 1, 1.25 and 1.5, a scale of
        // 1.2 counts as 1.25. On a tie the earlier step wins.
        size_t at = 0;
        for (size_t i = 1; i < steps.size(); ++i)
            if (std::fabs(steps[i] - PlayerOptions::uiScale()) <
                std::fabs(steps[at] - PlayerOptions::uiScale()))
                at = i;
        const size_t n = steps.size();
        // Adding n - 1 goes one step back without passing below 0 in an unsigned type. With 4
        // steps, forward from 3 is (3 + 4 + 1) % 4 = 0 and back from 0 is (0 + 4 + 3) % 4 = 3.
        const size_t next = (at + n + static_cast<size_t>(direction > 0 ? 1 : n - 1)) % n;
        // Where on the line the pointer rests, in the line's own units, to put it back there.
        pointerRow_ = nullptr;
        Engine::InputSystem* system = InputUtils::inputSystem();
        const Engine::RectTransform* rect = row.rectTransform.Get();
        const Engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
        // Read before SetUiScale, while the line still lies under the pointer in the old layout;
        // KeepPointerOnRow turns the spot back into a screen position once LateUpdate has laid out
        // the new one.
        if (UsingPointer() && system && canvas && rect->Contains(system->mouse().position())) {
            pointerRow_ = &row;
            pointerInRow_ = rect->LocalToCanvas(canvas->size())
                                .Inverse()
                                .Apply(canvas->ScreenToCanvas(system->mouse().position()));
        }
        PlayerOptions::SetUiScale(steps[next]);
    } else {
        // Other settings have no steps; nothing changed, so Refresh is left out.
        return;
    }
    Refresh();
}

void AreaSettings::SetStatus(const std::string& text, bool warning) {
    if (!status) return;
    status->text = text;
    status->color = warning ? tuning.conflictColor : tuning.statusColor;
}

std::string AreaSettings::Fill(const std::string& key, const std::string& action,
                               const std::string& control) const {
    std::string text = tuning.Text(key);
    Replace(text, "{action}", action);
    Replace(text, "{key}", control);
    return text;
}

// ---- waiting for a key --------------------------------------------------------------------------

void AreaSettings::StartCapture(const BindingOverrides::Entry& entry) {
    capturing_ = &entry;
    pending_.reset();
    // The game's actions rest while the page listens, so that the key chosen does nothing else.
    if (InputState::controls && !inputDisabled_) {
        // The flag records that this page turned the actions off, so a second start does not do it
        // again and ReleaseInput knows there is something to undo.
        InputState::controls->Disable();
        inputDisabled_ = true;
    }
    // Whatever is down now must be let go and pressed again to count.
    held_.clear();
    if (Engine::InputSystem* system = InputUtils::inputSystem()) {
        for (int k = 0; k < Engine::kKeyCount; ++k)
            if (system->keyboard().IsPressed(static_cast<Engine::Key>(k)))
                held_.push_back({false, static_cast<Engine::Key>(k), {}});
        // Escape only fills the key field of a pad press. NewPress compares all three fields, so
        // it has to use the same filler, or a held button would count as new.
        for (const auto& [control, label] : BindingOverrides::table().padButtons)
            if (IsDown({true, Engine::Key::Escape, control}))
                held_.push_back({true, Engine::Key::Escape, control});
    }
    SetStatus(Fill("waiting", entry.label, ""));
    Refresh();
}

void AreaSettings::ReleaseInput() {
    // The wrapper may be gone by the time the page is destroyed, so it is tested again; the flag
    // is cleared in either case.
    if (inputDisabled_ && InputState::controls) InputState::controls->Enable();
    inputDisabled_ = false;
}

void AreaSettings::CancelCapture() {
    // May be called with no wait running, as closing and destroying the page do. capturing_ is
    // cleared before Refresh, so the line shows its binding again instead of the dots.
    const bool was = capturing_ != nullptr;
    capturing_ = nullptr;
    pending_.reset();
    held_.clear();
    ReleaseInput();
    if (was) Refresh();
}

bool AreaSettings::IsDown(const Pressed& p) {
    Engine::InputSystem* system = InputUtils::inputSystem();
    if (!system) return false;
    if (!p.pad) return system->keyboard().IsPressed(p.key);
    // A button counts on whichever pad has it down; a pad without that control is passed over.
    for (Engine::Gamepad* pad : system->gamepads()) {
        const int index = pad->FindControl(p.control);
        if (index >= 0 && pad->Value(index).x >= kPressPoint) return true;
    }
    return false;
}

std::optional<AreaSettings::Pressed> AreaSettings::NewPress() {
    auto held = [this](const Pressed& p) {
        return std::any_of(held_.begin(), held_.end(), [&p](const Pressed& h) {
            return h.pad == p.pad && h.key == p.key && h.control == p.control;
        });
    };
    // Keys come before pad buttons, in the order of their numbers, so of two pressed in the same
    // frame the first one found is taken.
    for (int k = 0; k < Engine::kKeyCount; ++k) {
        const Pressed p{false, static_cast<Engine::Key>(k), {}};
        if (IsDown(p) && !held(p)) return p;
    }
    // Only the pad buttons listed in the table are looked at, so another control on the pad goes
    // unnoticed.
    for (const auto& [control, label] : BindingOverrides::table().padButtons) {
        const Pressed p{true, Engine::Key::Escape, control};
        if (IsDown(p) && !held(p)) return p;
    }
    return std::nullopt;
}

void AreaSettings::UpdateCapture() {
    if (!capturing_) return;
    // What was held and is let go counts again when pressed.
    std::erase_if(held_, [](const Pressed& p) { return !IsDown(p); });
    if (pending_) {
        // The control is tried when it is let go, not when it goes down, so it is up again before
        // the game's actions can come back. Enter held from choosing the line is ignored until
        // released; then K down sets pending_, and K up ends here.
        if (!IsDown(*pending_)) FinishCapture(*pending_);
        return;
    }
    pending_ = NewPress();
}

void AreaSettings::FinishCapture(const Pressed& pressed) {
    pending_.reset();
    // Kept apart from capturing_, which CancelCapture clears before the last status still needs
    // the label.
    const BindingOverrides::Entry* entry = capturing_;
    if (!entry) return;
    // Escape on the keyboard gives up the wait, so it cannot be bound from this page. The pad test
    // comes first because pad presses carry Escape as a filler.
    if (!pressed.pad && pressed.key == Engine::Key::Escape) {
        CancelCapture();
        SetStatus(tuning.Text("cancelled"));
        return;
    }
    const auto column =
        pressed.pad ? BindingOverrides::Column::Pad : BindingOverrides::Column::Keyboard;
    const std::optional<std::string> path =
        pressed.pad ? BindingOverrides::PathForPadControl(pressed.control)
                    : BindingOverrides::PathForKey(pressed.key);
    const Engine::Keyboard* keyboard = CurrentKeyboard();
    // Worked out before the checks, because the refusals name the control too.
    const std::string name =
        pressed.pad ? BindingOverrides::Describe("<Gamepad>/" + pressed.control, keyboard)
                    : BindingOverrides::Describe(
                          "<Keyboard>/" + std::string(Engine::KeyName(pressed.key)), keyboard);
    if (!path) {
        SetStatus(Fill("notOffered", entry->label, name), true);
        return;  // still waiting
    }
    const BindingOverrides::Result r = BindingOverrides::Rebind(*entry, column, *path);
    // After a refusal capturing_ stays set and the actions stay off, so the next press is tried
    // for the same entry.
    if (r.outcome == BindingOverrides::Outcome::Conflict) {
        SetStatus(Fill("conflict", r.conflict, name), true);
        return;  // still waiting
    }
    CancelCapture();
    SetStatus(Fill("changed", entry->label, name));
}

// ---- keys and pads ------------------------------------------------------------------------------

void AreaSettings::MoveHighlight(ComponentButton* from, ComponentButton* to) {
    // Either side may be null: no button to leave, or none to go to.
    if (from) from->OnExit();
    if (to) to->OnEnter();
}

void AreaSettings::SelectAction(const Engine::CallbackContext& context) {
    if (UIManager::isMenuMoving || capturing_) return;
    if (!InputState::userInterfaceActionMap ||
        context.actionMap() != InputState::userInterfaceActionMap)
        return;
    const Vec2 d = context.ReadValue<Vec2>();
    ComponentButton* current = LayerMenu::selectedButton.Get();
    if (!current) current = LayerMenu::lastSelected.Get();
    // The settings button, then the lines.
    std::vector<ComponentButton*> order{settingsButton.Get()};
    // Index 0 is the settings button and line i sits at i + 1, hence the shifts by one further
    // down.
    for (auto& row : rows) order.push_back(row.Get());
    const auto at = std::find(order.begin(), order.end(), current);
    // Only the four exact unit directions count; a diagonal does nothing.
    const bool vertical = d == Vec2{0, 1} || d == Vec2{0, -1};
    const bool horizontal = d == Vec2{1, 0} || d == Vec2{-1, 0};
    if (horizontal) {
        // On an option, left and right change its value and the highlight stays; on a line that is
        // no option they do nothing.
        if (auto* row = dynamic_cast<SettingButton*>(current); row && row->IsOption()) {
            Step(*row, d.x > 0 ? 1 : -1);
            return;
        }
        // Along the top row, as the menu does it, with the page still open.
        if (at == order.begin() || at == order.end())
            if (UIManager::instance && UIManager::instance->menuLayer)
                UIManager::instance->menuLayer->SelectAction(context);
        return;
    }
    if (!vertical) return;
    std::ptrdiff_t index = at == order.end() ? (d.y < 0 && order.size() > 1 ? first_ + 1 : 0)
                                             : (at - order.begin()) + (d.y < 0 ? 1 : -1);
    // There is no wrap: up from the settings button and down from the last line leave the
    // highlight where it is.
    if (index < 0 || index >= static_cast<std::ptrdiff_t>(order.size())) return;
    // The line the highlight goes to is scrolled into view first.
    if (index > 0) ShowRow(static_cast<int>(index - 1));
    MoveHighlight(current, order[static_cast<size_t>(index)]);
}

void AreaSettings::SubmitDownAction() {
    if (UIManager::isMenuMoving || capturing_) return;
    if (LayerMenu::selectedButton) LayerMenu::selectedButton->OnDown();
}

void AreaSettings::SubmitUpAction() {
    if (UIManager::isMenuMoving || capturing_) return;
    // A release counts only on a button that took the press, so one that was highlighted in
    // between does not click.
    if (LayerMenu::selectedButton && LayerMenu::selectedButton->isPressing)
        LayerMenu::selectedButton->OnUp();
}

}  // namespace Zentrel
