#pragma once

#include <string>

#include "game/menus/ComponentButton.h"

namespace Zentrel {

// The conventions every button of the main menu shares: it pops only while the menu has the
// input, acts on a release over it when no menu moves, and tells the menu when it is highlighted.
// A derived button supplies its action and, where its own rules differ, overrides the rest.
class MenuButton : public ComponentButton {
public:
    void OnDown() override;
    void OnUp() override;
    void OnSelect() override;
    void OnDeselect() override;
    // While keys or a pad move the highlight, a pointer at rest does not take it as the buttons
    // move under it (a new UI scale, a scroll, a panel that opens); it takes it back when it moves.
    void OnPointerEnter() override;
    void OnPointerExit() override;
    // A press is the pointer taking over: the button it lands on is the one pressed, even where
    // it rested on it while keys moved the highlight away.
    void OnPointerDown() override;

    // The menu keeps the board clear of blur while this button is highlighted (the grid button,
    // which shows the board's grid).
    virtual bool KeepsBoardClear() const { return false; }

protected:
    // What a counted release does.
    virtual void DoAction() {}
    void PopButton(float target) override;
    void ResetVisual() override;
    // For a button whose one icon shows a state (the grid's style, the day's level solved): puts
    // that state's sprite on the icon.
    void ShowIcon(const std::string& sprite);
};

}  // namespace Zentrel
