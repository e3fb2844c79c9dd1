#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "engine/input/CallbackContext.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "game/input/InputContext.h"
#include "game/input/InputDevice.h"
#include "game/input/InputDeviceSettings.h"
#include "game/input/InputMaster.h"
#include "game/input/InputRouter.h"
#include "game/input/InputState.h"

namespace Engine {
class InputAction;
class InputActionAsset;
class InputActionMap;
class InputSystem;
}  // namespace Engine

namespace Zentrel {

class ComponentButton;
class InputDeviceInterface;

// The input router: the one place between the action asset and the game. It turns directions
// and swipes into moves, presses the game screen's and the editor's buttons exactly as a pointer
// would (so keys and pads get the same visuals, hold times and sounds as touch), hands navigation
// to the current UI layer, and follows the device last used: its prompts and its gamepad layout.
//
// One router lives for the whole run, on a persistent object. Init wires it once; from then on
// the frame loop's input step (UpdateInput) feeds it.
//
// What the screens read of it lives below them in InputState (and the context in
// InputContextState); the names here are references to those, so there is one of each.
class InputManager : public InputRouter {
public:
    // One unit direction per accepted key, stick, d-pad or swipe input; the move driver listens.
    static inline Engine::Event<Engine::Vec2>& OnMove = InputState::OnMove;
    // GameContext on the board, UIContext while the main menu is open; only the menu switches it.
    static inline InputContext& currentContext = InputContextState::current;
    // The kind of device that produced the latest input.
    static inline InputDevice& currentInputDevice = InputState::currentInputDevice;
    // The action wrapper, made by Init; null before Init and after the router is destroyed.
    static inline std::unique_ptr<InputMaster>& controls = InputState::controls;
    // The asset's three maps, by which the layers tell a Select of the menu from one of the editor.
    static inline Engine::InputActionMap*& gameplayActionMap = InputState::gameplayActionMap;
    static inline Engine::InputActionMap*& userInterfaceActionMap =
        InputState::userInterfaceActionMap;
    static inline Engine::InputActionMap*& sandboxActionMap = InputState::sandboxActionMap;

    explicit InputManager(Engine::InputSystem& system);
    ~InputManager() override;

    Engine::InputSystem& inputSystem() const override { return *system_; }

    // The asset the scene refers to; the wrapper's own when unset.
    Engine::InputActionAsset* inputActionAsset = nullptr;
    std::string inputAssetPath = InputMaster::DefaultAssetPath();
    // The device records, read by Init from deviceSettingsDirectory unless already filled.
    std::filesystem::path deviceSettingsDirectory = InputDeviceSettings::DefaultDirectory();
    std::map<InputDevice, InputDeviceSettings> inputSettings;

    // Stand-alone actions that only notice which device is in use.
    std::unique_ptr<Engine::InputAction> touchInputAction;
    std::unique_ptr<Engine::InputAction> mouseInputAction;
    std::unique_ptr<Engine::InputAction> keyboardInputAction;
    std::unique_ptr<Engine::InputAction> gamepadInputAction;

    // The buttons that keys and pads press. Whoever builds the scene sets them; one left unset is
    // looked up in the scene when it is first needed (the clean button in the editor layer).
    Engine::Ref<ComponentButton> menuButton;
    Engine::Ref<ComponentButton> replayButton;
    Engine::Ref<ComponentButton> undoButton;
    Engine::Ref<ComponentButton> cleanButton;

    // Shows the device's prompts; the UI manager's when unset.
    Engine::Ref<InputDeviceInterface> inputDeviceInterface;

    bool firstPointerInput = false;
    Engine::TweenPtr holdTween;
    Engine::Vec2 mousePosition;
    bool startFromOut = false;

    // Wires everything, once: device detection, the wrapper and every handler, the frame's input
    // step, then InitPartTwo.
    void Init() override;
    // Takes the buttons and maps, fixes the device kind for a machine without a touchscreen and
    // applies the current kind's bindings and prompts.
    void InitPartTwo();
    // The frame's input step: runs the input system's update (every notification is raised here),
    // then lets the UI event system see the pointer. Init installs it in the frame loop.
    void UpdateInput();

    // Device detection.
    void DetectInputDevice();
    void OnTouchInput();
    void OnMouseInput();
    void OnKeyboardInput();
    void OnGamepadInput(const Engine::CallbackContext& context);
    void FixTouchscreenInput();
    // A pointer after the keyboard or a pad takes the menu's highlight away; the keyboard or a
    // pad after the pointer lights the menu's last highlighted button again.
    void PointerTakesOver();
    void LightLastSelected();
    // Puts the editor's cell cursor on the cell under a world position; only while editing.
    void MoveCursor(Engine::Vec2 worldPosition);
    // Lays the gamepad bindings of the eight overridable actions out as the record says.
    void ChangeInputMapping(const InputDeviceSettings& settings);
    // Overrides the action's first gamepad binding with `overridePath` unless it already reads so
    // (or the path is empty); answers whether the binding changed.
    static bool ChangeInputMapping(Engine::InputAction& action, const std::string& overridePath);
    // Switches prompts, cursor and frame to the record; nothing for a missing record.
    void ChangeUILayout(const InputDeviceSettings* settings);
    // The same for the kind in use.
    void ShowCurrentLayout() override;
    // The record of a kind, or null.
    const InputDeviceSettings* SettingsFor(InputDevice device) const;

    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    using Context = Engine::CallbackContext;

    void SubscribeHandlers();
    void SubscribeStarted(Engine::InputAction& action,
                          void (InputManager::*handler)(const Context&));
    void SubscribeCanceled(Engine::InputAction& action,
                           void (InputManager::*handler)(const Context&));

    void MoveSelectionFrameAction(const Context& context);
    void HandleMoveAction(const Context& context);
    void HoldAction(const Context& context, float interval);
    void InteractDownAction(const Context& context);
    void InteractUpAction(const Context& context);
    void RestartDownAction(const Context& context);
    void RestartUpAction(const Context& context);
    void UndoDownAction(const Context& context);
    void UndoUpAction(const Context& context);
    void OpenMenuDownAction(const Context& context);
    void OpenMenuUpAction(const Context& context);
    void CloseMenuDownAction(const Context& context);
    void CloseMenuUpAction(const Context& context);
    void CleanAreaDown(const Context& context);
    void CleanAreaUp(const Context& context);
    void SubtractHeartDownAction(const Context& context);
    void SubtractHeartUpAction(const Context& context);
    void AddHeartDownAction(const Context& context);
    void AddHeartUpAction(const Context& context);
    void SelectAction(const Context& context);
    void SubmitDownAction(const Context& context);
    void SubmitUpAction(const Context& context);
    void PlayPauseDownAction(const Context& context);
    void PlayPauseUpAction(const Context& context);
    void BrushDownAction(const Context& context);
    void EraserDownAction(const Context& context);
    void ToolUpAction(const Context& context);
    // The editor's tool let go now and again at the end of the frame.
    Engine::Routine ResetSandboxInteractionMode();

    // The restart, undo and menu buttons: the set reference, else the one in the scene.
    ComponentButton* MenuButton();
    ComponentButton* ReplayButton();
    ComponentButton* UndoButton();
    ComponentButton* CleanButton();
    // The editor layer's side button in that slot, when the layer is there.
    static ComponentButton* SideButton(std::size_t index);
    InputDeviceInterface* DeviceInterface();
    // The heart container's minus or plus button, when the container exists and has one.
    static ComponentButton* HeartButton(bool add);
    // The restart, undo and clean keys do nothing while a level opens or closes or the menu is
    // open; restart and undo also rest in the editor, and the editor's keys outside it.
    static bool GameButtonsRest();
    static bool EditorButtonsRest();

    // A simulated click: enter and press, then release and leave.
    static void Press(ComponentButton* button);
    static void Release(ComponentButton* button);

    Engine::InputSystem* system_;
    bool inputHookInstalled_ = false;
};

}  // namespace Zentrel
