#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/input/Key.h"
#include "engine/render/RectTransform.h"
#include "engine/render/UIText.h"
#include "engine/ui/PointerHandler.h"
#include "game/input/BindingOverrides.h"
#include "game/menus/Layer.h"
#include "game/menus/SettingsTuning.h"

namespace Zentrel {

class ComponentButton;
class SettingButton;

// The settings page under the menu's settings button: the colours, reduced motion and the size of
// text and buttons, then every action a player uses with its key and pad button, and a line that
// puts them all back. It drops open like the achievements panel and, while open, is the layer
// that keys and pads move through: up and down between its lines, left and right change an
// option, confirm presses a line.
//
// Pressing a key's line waits for the next key or pad button (Escape cancels); the game's own
// actions rest meanwhile, so the key chosen does nothing else. A key another action uses is
// shown and refused, and the page keeps waiting for another. A choice takes effect when the key
// is let go.
//
// The open page takes the pointer where it has no line, so that nothing under it is clicked
// through it.
class AreaSettings : public Layer, public Engine::PointerHandler {
public:
    // Open or opening, until it has folded away.
    static inline bool menuOpened = false;

    Engine::Ref<Engine::RectTransform> settingsMenu;
    // In display order: the options, the keys, the reset line.
    std::vector<Engine::Ref<SettingButton>> rows;
    Engine::Ref<Engine::UIText> status;
    // The top row's settings button: the first stop above the lines.
    Engine::Ref<ComponentButton> settingsButton;
    // Shown where lines are cut off above or below; pressing one scrolls.
    Engine::Ref<SettingButton> moreAbove;
    Engine::Ref<SettingButton> moreBelow;
    // The menu's bar: the page hangs from its bottom-left corner, where the level select stands,
    // which folds away while the page is open.
    Engine::Ref<Engine::RectTransform> menuBar;
    SettingsTuning tuning;

    static constexpr float kPanelTime = 0.5f;
    static constexpr float kRowTime = 0.25f;
    static constexpr float kRowStagger = 0.02f;

    void OpenMenu();
    void CloseMenu(std::function<void()> onComplete = {});
    // The closed state, at once.
    void SetClosed();
    // The open height for the lines that fit on screen.
    float OpenHeight() const;
    // Lines shown: the first one and how many. On a short canvas (a large UI scale) the lines
    // that do not fit are scrolled to: by keys and pads following the highlight, by the mouse
    // wheel, and by the arrows at the cut.
    int firstShown() const { return first_; }
    int shownCount() const { return shown_; }
    void Scroll(int lines);

    // A line was pressed (by pointer, key or pad).
    void Press(SettingButton& row);
    // Left or right on an option line: the previous or next value.
    void Step(SettingButton& row, int direction);
    // Shows every line's current value.
    void Refresh();

    // Waiting for a key: the entry being rebound, or null.
    const BindingOverrides::Entry* capturing() const { return capturing_; }
    void CancelCapture();

    void SelectAction(const Engine::CallbackContext& context) override;
    void SubmitDownAction() override;
    void SubmitUpAction() override;

    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // What was pressed while waiting: a key or a pad control, by its path below the device.
    struct Pressed {
        bool pad = false;
        Engine::Key key = Engine::Key::Escape;
        std::string control;
    };

    void StartCapture(const BindingOverrides::Entry& entry);
    void UpdateCapture();
    // The press is let go: bind it, or refuse it and keep waiting.
    void FinishCapture(const Pressed& pressed);
    // Whether the control is down now.
    static bool IsDown(const Pressed& p);
    std::optional<Pressed> NewPress();
    void ReleaseInput();
    void SetStatus(const std::string& text, bool warning = false);
    std::string Fill(const std::string& key, const std::string& action,
                     const std::string& control) const;
    void MoveHighlight(ComponentButton* from, ComponentButton* to);

    // Fits the lines to the canvas, places them and the page.
    void Layout();
    // Hangs the page under the menu's bar as it stands now, at any UI scale and however the page
    // was opened.
    void Place();
    void FoldLevelSelect(bool fold);
    void ShowRow(int index);

    // A new UI scale chosen with the pointer lays the page out again under it: the pointer is put
    // back on the same spot of the line it used, so that it stays on that line.
    void KeepPointerOnRow();

    int first_ = 0;
    int shown_ = 0;
    // The canvas x (from the centre) of the page's left edge.
    float leftEdge_ = 0;
    Engine::Ref<SettingButton> pointerRow_;
    Engine::Vec2 pointerInRow_{};
    const BindingOverrides::Entry* capturing_ = nullptr;
    std::optional<Pressed> pending_;
    // What was already down when the wait began, or since refused: it must be let go first.
    std::vector<Pressed> held_;
    bool inputDisabled_ = false;
};

}  // namespace Zentrel
