#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"
#include "engine/input/CallbackContext.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace Zentrel {

class ComponentButton;

// A UI layer that receives navigation, confirmation and play-pause actions while it is current.
class Layer : public Engine::Component {
public:
    virtual void SelectAction(const Engine::CallbackContext& /*context*/) {}
    virtual void PlayPauseDownAction() {}
    virtual void PlayPauseUpAction() {}
    virtual void SubmitDownAction() {}
    virtual void SubmitUpAction() {}

    // The main menu's own operations, which buttons of other layers reach through
    // UIManager::menuLayer. The main menu overrides them; every other layer ignores them.
    virtual void CloseMenu() {}
    virtual void ChangeTopButtonsSize(Engine::Vec2 /*size*/, float /*time*/,
                                      Engine::Ease /*ease*/) {}
    virtual ComponentButton* SelectedButton() const { return nullptr; }
    virtual void RecordSelectedButton(ComponentButton* /*button*/) {}
    virtual ComponentButton* LastSelected() const { return nullptr; }
    virtual void SetLastSelected(ComponentButton* /*button*/) {}
    // The editor layer's menu, which the main menu closes while it is open over the editor and
    // opens again when it closes (through UIManager::sandboxLayer).
    virtual void OpenEditorMenu(ComponentButton* /*playPauseButton*/) {}
    virtual void CloseEditorMenu(ComponentButton* /*playPauseButton*/) {}

protected:
    Engine::TweenPtr holdTween;
};

}  // namespace Zentrel
