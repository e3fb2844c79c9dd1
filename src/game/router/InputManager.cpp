/*
 * Turns the input system's notifications into moves, simulated button presses and calls on the
 * current UI layer, and records which kind of device was used last. Init connects the handlers and
 * installs UpdateInput as the frame's input hook, so handlers run during the system's update and
 * the UI event system gets its pointer afterwards. Most handlers first test the shared context,
 * the play mode or the loading state, then act through Press and Release, OnMove or the layer. The
 * device handlers set currentInputDevice, which picks the record for prompts and pad bindings.
 * OnDestroy must run while the input system still exists.
 */
#include "game/router/InputManager.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputActionMap.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Mouse.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "game/board/GridSystem.h"
#include "game/input/BindingOverrides.h"
#include "game/input/InputDeviceInterface.h"
#include "game/input/InputUtils.h"
#include "game/menus/ComponentButton.h"
#include "game/menus/GameButtonMenu.h"
#include "game/menus/GameButtonReplay.h"
#include "game/menus/GameButtonUndo.h"
#include "game/menus/Layer.h"
#include "game/menus/LayerMenu.h"
#include "game/menus/UIManager.h"
#include "game/presentation/HeartContainer.h"
#include "game/presentation/LevelAnimation.h"
#include "game/router/PlayerAidsInput.h"
#include "game/sandbox/LayerSandbox.h"
#include "game/sandbox/SandboxButtonClean.h"
#include "game/sandbox/SandboxManager.h"
#include "game/sandbox/SelectionFrame.h"
#include "game/services/SolutionReplay.h"
#include "game/state/PlayState.h"
#include "game/utils/VectorUtils.h"

using Engine::Vec2;
using Halvek::Utils::VectorUtils;

namespace Zentrel {

namespace {

// A swipe shorter than this is a tap.
constexpr float kSwipeLength = 1.5f;
// Presses that start above this height begin on the heart row and menu bar, not on the board.
constexpr float kSwipeTopLimit = 3.0f;
// The editor's cursor repeats after 0.2 s, then two thirds sooner each time, down to 0.075 s.
constexpr float kHoldFirstInterval = 0.2f;
constexpr float kHoldShortestInterval = 0.075f;
constexpr float kHoldShrink = 2.0f / 3.0f;

// "<Gamepad>/buttonNorth" -> "buttonNorth".
std::string_view ControlPart(std::string_view path) {
    // For "<Gamepad>/buttonNorth" the search finds ">/" at index 8, and end + 2 skips both
    // characters. A path without a leading '<', or with no ">/", comes back whole. The result is a
    // view into the caller's string and must not outlive it.
    if (!path.empty() && path.front() == '<') {
        size_t end = path.find(">/");
        if (end != std::string_view::npos) return path.substr(end + 2);
    }
    return path;
}

// T decides which button type is searched for, while the slot keeps it as a plain ComponentButton.
template <class T>
ComponentButton* FindInScene(Engine::Ref<ComponentButton>& slot) {
    // A failed search leaves the slot empty, so the next press searches again; the null it returns
    // is accepted by Press and Release.
    if (!slot) slot = Engine::Runtime::scene().FindObjectOfType<T>();
    return slot.Get();
}

}  // namespace

// The detection actions are created without bindings; DetectInputDevice adds those and enables
// them. The system is only borrowed, and it is handed to InputUtils here because the swipe and
// cursor code reads the pointer through InputUtils.
InputManager::InputManager(Engine::InputSystem& system) : system_(&system) {
    touchInputAction = std::make_unique<Engine::InputAction>(system, "TouchInput");
    mouseInputAction = std::make_unique<Engine::InputAction>(system, "MouseInput");
    keyboardInputAction = std::make_unique<Engine::InputAction>(system, "KeyboardInput");
    gamepadInputAction = std::make_unique<Engine::InputAction>(system, "GamepadInput");
    InputUtils::SetInputSystem(&system);
}

InputManager::~InputManager() {
    // Cleared only if it still points at this router's system, so that a system registered by
    // someone else since then stays registered.
    if (InputUtils::inputSystem() == system_) InputUtils::SetInputSystem(nullptr);
}

// ---- start-up -----------------------------------------------------------------------------------

void InputManager::Init() {
    DetectInputDevice();
    controls = std::make_unique<InputMaster>(*system_, inputAssetPath);
    // The handlers are attached before the wrapper is enabled, so no action can start without its
    // listener.
    SubscribeHandlers();
    // The keys the player chose stand in for the shipped ones from the first frame.
    BindingOverrides::Apply(controls->asset());
    controls->Enable();
    // The selection frame lives in the game scene, which does not exist yet: it starts its own
    // idle pulse when the scene starts.
    if (inputSettings.empty())
        inputSettings = InputDeviceSettings::LoadAll(deviceSettingsDirectory);

    // The hook is held by the runtime, not by this router, so it captures a Ref and tests it
    // before each call instead of relying on a raw this.
    Engine::Ref<InputManager> self(this);
    Engine::Runtime::Get().SetInputHook([self] {
        if (self) self->UpdateInput();
    });
    // Tells OnDestroy that there is a hook of this router's to remove.
    inputHookInstalled_ = true;
    InitPartTwo();
}

// Needs the wrapper and the device records that Init has made by now: the maps may come from the
// wrapper's asset, and the closing steps read the records.
void InputManager::InitPartTwo() {
    // The menu layer's buttons, the editor layer's clean button and the device interface, when
    // the persistent UI is there (else they are looked up when first needed; the interface asks
    // for the device's prompts when it starts).
    DeviceInterface();
    if (UIManager::instance && UIManager::instance->menuLayer) {
        LayerMenu& menu = *UIManager::instance->menuLayer;
        // Only a button the menu layer really has replaces the reference, so one set by whoever
        // built the scene is not overwritten with an empty one.
        if (menu.menuButton) menuButton = menu.menuButton;
        if (menu.replayButton) replayButton = menu.replayButton;
        if (menu.undoButton) undoButton = menu.undoButton;
    }
    // Called for its side effect of filling cleanButton; the result is not needed here.
    CleanButton();
    Engine::InputActionAsset* asset = inputActionAsset;
    if (!asset && controls) asset = &controls->asset();
    if (asset) {
        // The maps are told apart by position alone: first gameplay, second user interface, third
        // editor. Reordering them in the asset would swap their roles here without any error. A
        // map missing at the end leaves its pointer null.
        std::vector<Engine::InputActionMap*> maps = asset->actionMaps();
        gameplayActionMap = maps.size() > 0 ? maps[0] : nullptr;
        userInterfaceActionMap = maps.size() > 1 ? maps[1] : nullptr;
        sandboxActionMap = maps.size() > 2 ? maps[2] : nullptr;
    }
    // Must come before the record is looked up, since it can change currentInputDevice from Touch
    // to Mouse and so change which record applies.
    FixTouchscreenInput();
    if (const InputDeviceSettings* settings = SettingsFor(currentInputDevice))
        ChangeInputMapping(*settings);
    ShowCurrentLayout();
}

// Binds a private member handler to this router as a listener for the moment an action begins. The
// down handlers go through here and the up handlers through SubscribeCanceled, so every simulated
// press has its matching release.
void InputManager::SubscribeStarted(Engine::InputAction& action,
                                    void (InputManager::*handler)(const Context&)) {
    action.started.Add([this, handler](const Context& context) { (this->*handler)(context); });
}

void InputManager::SubscribeCanceled(Engine::InputAction& action,
                                     void (InputManager::*handler)(const Context&)) {
    action.canceled.Add([this, handler](const Context& context) { (this->*handler)(context); });
}

void InputManager::SubscribeHandlers() {
    // The handlers live no longer than the wrapper, which this router destroys when it goes.
    auto gameplay = controls->Gameplay();
    // In the editor one direction reaches both sets of handlers: the first moves the cell cursor,
    // the second still raises OnMove, because HandleMoveAction tests the menu but not the mode.
    // Listeners of OnMove have to allow for that.
    for (Engine::InputAction* move :
         {&gameplay.MoveUp(), &gameplay.MoveLeft(), &gameplay.MoveDown(), &gameplay.MoveRight()})
        SubscribeStarted(*move, &InputManager::MoveSelectionFrameAction);
    for (Engine::InputAction* move :
         {&gameplay.MoveUp(), &gameplay.MoveLeft(), &gameplay.MoveDown(), &gameplay.MoveRight()})
        SubscribeStarted(*move, &InputManager::HandleMoveAction);
    // A swipe starts when the press is performed: a pointer's press, not its first touch.
    gameplay.Interact().performed.Add(
        [this](const Context& context) { InteractDownAction(context); });
    SubscribeCanceled(gameplay.Interact(), &InputManager::InteractUpAction);
    SubscribeStarted(gameplay.Replay(), &InputManager::RestartDownAction);
    SubscribeCanceled(gameplay.Replay(), &InputManager::RestartUpAction);
    SubscribeStarted(gameplay.Undo(), &InputManager::UndoDownAction);
    SubscribeCanceled(gameplay.Undo(), &InputManager::UndoUpAction);

    auto ui = controls->UserInterface();
    SubscribeStarted(ui.OpenMenu(), &InputManager::OpenMenuDownAction);
    SubscribeCanceled(ui.OpenMenu(), &InputManager::OpenMenuUpAction);
    SubscribeStarted(ui.CloseMenu(), &InputManager::CloseMenuDownAction);
    SubscribeCanceled(ui.CloseMenu(), &InputManager::CloseMenuUpAction);
    SubscribeStarted(ui.Select(), &InputManager::SelectAction);
    SubscribeStarted(ui.Interact(), &InputManager::SubmitDownAction);
    SubscribeCanceled(ui.Interact(), &InputManager::SubmitUpAction);

    auto sandbox = controls->Sandbox();
    SubscribeStarted(sandbox.Brush(), &InputManager::BrushDownAction);
    SubscribeCanceled(sandbox.Brush(), &InputManager::ToolUpAction);
    SubscribeStarted(sandbox.Eraser(), &InputManager::EraserDownAction);
    SubscribeCanceled(sandbox.Eraser(), &InputManager::ToolUpAction);
    SubscribeStarted(sandbox.Clean(), &InputManager::CleanAreaDown);
    SubscribeCanceled(sandbox.Clean(), &InputManager::CleanAreaUp);
    SubscribeStarted(sandbox.SubtractHeart(), &InputManager::SubtractHeartDownAction);
    SubscribeCanceled(sandbox.SubtractHeart(), &InputManager::SubtractHeartUpAction);
    SubscribeStarted(sandbox.AddHeart(), &InputManager::AddHeartDownAction);
    SubscribeCanceled(sandbox.AddHeart(), &InputManager::AddHeartUpAction);
    SubscribeStarted(sandbox.Select(), &InputManager::SelectAction);
    SubscribeStarted(sandbox.PlayPause(), &InputManager::PlayPauseDownAction);
    SubscribeCanceled(sandbox.PlayPause(), &InputManager::PlayPauseUpAction);
    // The side buttons for the level as a whole are pressed and let go as a click would.
    for (const auto& [name, buttonIndex] :
         {std::pair{"Sandbox/MyLevels", LayerSandbox::kMyLevelsButton},
          std::pair{"Sandbox/CopyCode", LayerSandbox::kCopyCodeButton},
          std::pair{"Sandbox/PasteCode", LayerSandbox::kPasteCodeButton}}) {
        // These three actions are looked up by name instead of through the wrapper's accessors,
        // and an asset that lacks one simply goes without that shortcut.
        Engine::InputAction* action = controls->FindAction(name);
        if (!action) continue;
        // A named copy: the page's compiler does not capture a structured binding.
        action->started.Add([index = buttonIndex](const Context&) {
            if (EditorButtonsRest() || UIManager::isMenuMoving) return;
            Press(SideButton(index));
        });
        // The release asks whether the button is being pressed, not whether the editor's buttons
        // rest. A release whose press was refused does nothing, while a press that was accepted is
        // still let go if the menu has opened or a level has begun loading in between.
        action->canceled.Add([index = buttonIndex](const Context&) {
            if (ComponentButton* button = SideButton(index); button && button->isPressing)
                Release(button);
        });
    }
}

void InputManager::UpdateInput() {
    // Runs first because the detection handlers called from it may change currentInputDevice, and
    // the choice of pointer below has to use this frame's value.
    system_->Update(Engine::Time::realtimeSinceStartup());
    // The UI hears one pointer: the finger while touch is in use, else the mouse.
    Engine::Touchscreen* touch = system_->touchscreen();
    // Having a touchscreen is not enough: if the mouse was used last, the UI gets the mouse. If
    // the kind is Touch but there is no touchscreen, the mouse is used as well.
    if (touch && currentInputDevice == InputDevice::Touch) {
        Engine::EventSystem::Get().Process(touch->primaryTouchPosition(), touch->isPressed(),
                                           touch->isPressed());
    } else {
        const Engine::Mouse& mouse = system_->mouse();
        Engine::EventSystem::Get().Process(mouse.position(),
                                           mouse.IsPressed(Engine::MouseButton::Left), true);
    }
}

// ---- teardown -----------------------------------------------------------------------------------

void InputManager::OnDestroy() {
    // The pending repeat holds a context whose action belongs to the wrapper. The Ref in its
    // callback guards only the router, so the tween has to be stopped before the wrapper is
    // destroyed.
    if (holdTween) holdTween->Kill();
    holdTween = nullptr;
    if (controls) controls->Disable();
    for (auto* action :
         {&touchInputAction, &mouseInputAction, &keyboardInputAction, &gamepadInputAction})
        if (*action) (*action)->Disable();
    // The wrapper and the detection actions belong to this router's input system, which may not
    // outlive the router: they go now.
    BindingOverrides::Detach();
    // Comes after Detach because BindingOverrides was given this wrapper's asset in Init.
    controls.reset();
    // These are references to state shared with the screens, so they are nulled here rather than
    // left pointing at maps of a destroyed asset.
    gameplayActionMap = userInterfaceActionMap = sandboxActionMap = nullptr;
    touchInputAction.reset();
    mouseInputAction.reset();
    keyboardInputAction.reset();
    gamepadInputAction.reset();
    // Without the flag, a router that was never initialised would remove a hook it did not
    // install.
    if (inputHookInstalled_) Engine::Runtime::Get().SetInputHook(nullptr);
    inputHookInstalled_ = false;
}

// The argument is ignored, so this runs both when focus is gained and when it is lost. The
// startFromOut flag stays set until the next Interact release outside the menu uses it up.
void InputManager::OnApplicationFocus(bool /*hasFocus*/) {
    // A press that began in another window must not end as a swipe here.
    startFromOut = true;
    // A tool held when the window lost focus would never see its release.
    StartCoroutine(ResetSandboxInteractionMode());
}

// The first reset drops the tool at once; the second, at the end of the frame, also clears a mode
// that some other code sets later in the same frame.
Engine::Routine InputManager::ResetSandboxInteractionMode() {
    SandboxManager::SetInteractionMode(InteractionMode::None);
    co_await Engine::EndOfFrame{};
    SandboxManager::SetInteractionMode(InteractionMode::None);
}

// ---- moves and swipes ---------------------------------------------------------------------------

void InputManager::HandleMoveAction(const Context& context) {
    // An action that is already over, or any direction while the menu is open, produces no move.
    if (!context.action().IsInProgress() || currentContext == InputContext::UIContext) return;
    OnMove.Invoke(context.ReadValue<Vec2>());
}

void InputManager::InteractDownAction(const Context& /*context*/) {
    if (currentContext == InputContext::UIContext) return;
    mousePosition = InputUtils::GetMouseWorldPosition();
    // The comparison is strict: a press at a height of exactly 3.0 still belongs to the board, one
    // at 3.1 does not. The flag set here makes InteractUpAction drop the whole gesture.
    if (mousePosition.y > kSwipeTopLimit) startFromOut = true;
}

void InputManager::InteractUpAction(const Context& /*context*/) {
    if (currentContext == InputContext::UIContext) return;
    // The flag covers one gesture, so it is cleared as it is read; otherwise every later swipe
    // would be dropped too.
    if (startFromOut) {
        startFromOut = false;
        return;
    }
    // Start and end are both world positions, so the limit is in world units whatever the screen
    // size. Pressing at (0, 0) and letting go at (1.2, 0.3) gives a length of about 1.24 and
    // counts as a tap; letting go at (2, 0.4) gives about 2.04 and makes a move. A length of
    // exactly 1.5 is a swipe.
    Vec2 swipe = InputUtils::GetMouseWorldPosition() - mousePosition;
    if (VectorUtils::GetLength(swipe) < kSwipeLength) return;
    OnMove.Invoke(VectorUtils::RoundVector(VectorUtils::RoundToNearestDirection(swipe)));
}

// ---- the editor's cursor, held ------------------------------------------------------------------

void InputManager::MoveSelectionFrameAction(const Context& context) {
    if (PlayState::mode != GameMode::SandboxEdit) return;
    if (context.action().IsInProgress() && currentContext != InputContext::UIContext) {
        // Moves the cursor at once and starts the repeat with the longest wait.
        HoldAction(context, kHoldFirstInterval);
    } else if (holdTween) {
        holdTween->Kill();
    }
}

// Moves the cursor one step, then schedules itself again. No handler listens for the key's
// release: the repeat ends when a scheduled call finds the action over or the menu open. A missing
// frame skips the step but not the repeat.
void InputManager::HoldAction(const Context& context, float interval) {
    if (!context.action().IsInProgress() || currentContext == InputContext::UIContext) {
        if (holdTween) holdTween->Kill();
        return;
    }
    if (SelectionFrame* frame = SelectionFrame::inScene.Get())
        frame->MoveSelectionWithButton(
            VectorUtils::RoundToNearestDirection(context.ReadValue<Vec2>()));
    // Keeps a single repeat alive: pressing a second direction while the first is held replaces
    // the first one's repeat instead of running beside it.
    if (holdTween) holdTween->Kill();
    // The first call waits 0.2 s and passes on 0.2 * 2/3 = 0.133; the next passes on 0.089; after
    // that 0.059 would be too short and is clamped to 0.075, where it stays.
    const float next =
        std::clamp(interval * kHoldShrink, kHoldShortestInterval, kHoldFirstInterval);
    Engine::Ref<InputManager> self(this);
    // The wait is the current interval, and next is used only by the call after it. The context is
    // copied into the callback because the handler's reference is gone by the time the tween
    // fires.
    holdTween = Engine::TweenManager::Get().DelayedCall(
        interval,
        [self, context, next] {
            if (self) self->HoldAction(context, next);
        },
        true);
}

// ---- the game screen's buttons ------------------------------------------------------------------

bool InputManager::GameButtonsRest() {
    // A running solution replay blocks these keys too, so the player's restart or undo cannot cut
    // into it.
    return LevelAnimation::isLevelLoading || currentContext == InputContext::UIContext ||
           PlayState::mode == GameMode::SandboxEdit || SolutionReplay::IsRunning();
}

bool InputManager::EditorButtonsRest() {
    // The mode test is the opposite of the one in GameButtonsRest, so the two never let their
    // buttons through at the same moment.
    return LevelAnimation::isLevelLoading || PlayState::mode != GameMode::SandboxEdit ||
           currentContext == InputContext::UIContext;
}

// Enter comes before down, as with a real pointer, which has to be over a button before it can
// press it. Null is accepted because the button lookups may find nothing.
void InputManager::Press(ComponentButton* button) {
    if (!button) return;
    button->OnEnter();
    button->OnDown();
}

// The mirror of Press: up while still hovering, then leave.
void InputManager::Release(ComponentButton* button) {
    if (!button) return;
    button->OnUp();
    button->OnExit();
}

ComponentButton* InputManager::MenuButton() {
    return FindInScene<GameButtonMenu>(menuButton);
}
ComponentButton* InputManager::ReplayButton() {
    return FindInScene<GameButtonReplay>(replayButton);
}
ComponentButton* InputManager::UndoButton() {
    return FindInScene<GameButtonUndo>(undoButton);
}

ComponentButton* InputManager::CleanButton() {
    // Taken from its slot in the editor layer, not searched for in the scene. While the layer is
    // absent the reference stays empty and the next call tries again.
    if (!cleanButton) cleanButton = SideButton(LayerSandbox::kCleanButton);
    return cleanButton.Get();
}

ComponentButton* InputManager::SideButton(std::size_t index) {
    // The editor layer comes with the game scene, after Init.
    LayerSandbox* layer = UIManager::instance ? UIManager::instance->sandboxLayer.Get() : nullptr;
    // An index beyond the layer's list gives null, as does a slot with no button in it.
    return layer && layer->sideButtons.size() > index ? layer->sideButtons[index].Get() : nullptr;
}

// Looked up afresh on each call and never cached, so press and release each use the container that
// exists at that moment.
ComponentButton* InputManager::HeartButton(bool add) {
    HeartContainer* hearts = HeartContainer::instance.Get();
    if (!hearts) return nullptr;
    return add ? hearts->addButton.Get() : hearts->subtractButton.Get();
}

void InputManager::RestartDownAction(const Context& /*context*/) {
    if (GameButtonsRest()) return;
    Press(ReplayButton());
}

void InputManager::RestartUpAction(const Context& /*context*/) {
    if (GameButtonsRest()) {
        // The press may have come before the rest began: clear the tilt and the fill, and forget
        // the press, so that a later release does not count from it.
        if (auto* replay = dynamic_cast<GameButtonReplay*>(ReplayButton())) replay->CancelHold();
        return;
    }
    Release(ReplayButton());
}

void InputManager::UndoDownAction(const Context& /*context*/) {
    // Ctrl+Shift+Z redoes (the aids' map hears it): this Z is not an undo.
    if (GameButtonsRest() || PlayerAidsInput::TakesUndoPress()) return;
    Press(UndoButton());
}

void InputManager::UndoUpAction(const Context& /*context*/) {
    // Asked before the rest check, so that a release belonging to the redo chord leaves the undo
    // button entirely alone.
    if (PlayerAidsInput::TakesUndoRelease()) return;
    if (GameButtonsRest()) {
        // ResetTransform belongs to the concrete button, while the slot holds the base type. The
        // cast yields null for a missing button or one of another type, and then nothing is reset.
        if (auto* undo = dynamic_cast<GameButtonUndo*>(UndoButton())) undo->ResetTransform();
        return;
    }
    Release(UndoButton());
}

// One key opens and closes the menu: the release of OpenMenu acts only on the board, that of
// CloseMenu only in the menu, so a release that opens the menu never closes it again.
void InputManager::OpenMenuDownAction(const Context& /*context*/) {
    // Has no context check, so the menu button is also pressed when the menu is already open.
    Press(MenuButton());
}

void InputManager::OpenMenuUpAction(const Context& /*context*/) {
    if (currentContext == InputContext::UIContext) return;
    Release(MenuButton());
}

// Empty because one key serves both actions: OpenMenuDownAction has already pressed the menu
// button for it.
void InputManager::CloseMenuDownAction(const Context& /*context*/) {}

void InputManager::CloseMenuUpAction(const Context& /*context*/) {
    if (currentContext == InputContext::GameContext) return;
    if (UIManager::instance && UIManager::instance->menuLayer)
        UIManager::instance->menuLayer->CloseMenu();
    Release(MenuButton());
}

// ---- the editor ---------------------------------------------------------------------------------

void InputManager::BrushDownAction(const Context& /*context*/) {
    SandboxManager::SetInteractionMode(InteractionMode::Draw);
}

void InputManager::EraserDownAction(const Context& /*context*/) {
    SandboxManager::SetInteractionMode(InteractionMode::Erase);
}

void InputManager::ToolUpAction(const Context& /*context*/) {
    // Serves both brush and eraser, since letting go of either one means the same thing: no tool.
    SandboxManager::SetInteractionMode(InteractionMode::None);
}

void InputManager::CleanAreaDown(const Context& /*context*/) {
    if (EditorButtonsRest()) return;
    Press(CleanButton());
}

void InputManager::CleanAreaUp(const Context& /*context*/) {
    // If the menu opened or a level began loading during the press, the hold is cancelled instead
    // of released, so it cannot finish as a clean.
    if (EditorButtonsRest()) {
        if (auto* clean = dynamic_cast<SandboxButtonClean*>(CleanButton())) clean->CancelHold();
        return;
    }
    Release(CleanButton());
}

void InputManager::SubtractHeartDownAction(const Context& /*context*/) {
    if (EditorButtonsRest()) return;
    Press(HeartButton(false));
}

void InputManager::SubtractHeartUpAction(const Context& /*context*/) {
    if (EditorButtonsRest()) return;
    Release(HeartButton(false));
}

void InputManager::AddHeartDownAction(const Context& /*context*/) {
    if (EditorButtonsRest()) return;
    Press(HeartButton(true));
}

void InputManager::AddHeartUpAction(const Context& /*context*/) {
    if (EditorButtonsRest()) return;
    Release(HeartButton(true));
}

// ---- the current UI layer -----------------------------------------------------------------------

void InputManager::SelectAction(const Context& context) {
    // Serves the Select of both the menu's map and the editor's; the context is passed on so that
    // the layer can tell which one it came from. No layer may be current yet, hence the test.
    if (UIManager::currentLayer) UIManager::currentLayer->SelectAction(context);
}

void InputManager::SubmitDownAction(const Context& /*context*/) {
    if (UIManager::currentLayer) UIManager::currentLayer->SubmitDownAction();
}

// Press and release each look up the current layer for themselves, so if the layer changes in
// between, the release goes to the new one.
void InputManager::SubmitUpAction(const Context& /*context*/) {
    if (UIManager::currentLayer) UIManager::currentLayer->SubmitUpAction();
}

void InputManager::PlayPauseDownAction(const Context& /*context*/) {
    if (UIManager::currentLayer) UIManager::currentLayer->PlayPauseDownAction();
}

void InputManager::PlayPauseUpAction(const Context& /*context*/) {
    if (UIManager::currentLayer) UIManager::currentLayer->PlayPauseUpAction();
}

// ---- device detection ---------------------------------------------------------------------------

void InputManager::DetectInputDevice() {
    touchInputAction->AddBinding("<Touchscreen>", "", "", "Touch");
    touchInputAction->performed.Add([this](const Context&) { OnTouchInput(); });
    touchInputAction->Enable();

    // The mouse is bound by movement and its two main buttons instead of as a whole device, so
    // turning the wheel alone does not count as taking up the mouse.
    mouseInputAction->AddBinding("<Mouse>/delta", "", "", "Mouse");
    mouseInputAction->AddBinding("<Mouse>/leftButton", "", "", "Mouse");
    mouseInputAction->AddBinding("<Mouse>/rightButton", "", "", "Mouse");
    mouseInputAction->performed.Add([this](const Context&) { OnMouseInput(); });
    mouseInputAction->Enable();

    keyboardInputAction->AddBinding("<Keyboard>", "", "", "Keyboard");
    keyboardInputAction->performed.Add([this](const Context&) { OnKeyboardInput(); });
    keyboardInputAction->Enable();

    gamepadInputAction->AddBinding("<Gamepad>/*", "slowTap", "", "Gamepad");
    // Listens for the start of the slow tap, not its completion, so the pad is noticed as soon as
    // a control is used.
    gamepadInputAction->started.Add([this](const Context& context) { OnGamepadInput(context); });
    gamepadInputAction->Enable();
}

void InputManager::OnTouchInput() {
    // Set before the calls below, because ShowCurrentLayout picks its record by this value.
    currentInputDevice = InputDevice::Touch;
    PointerTakesOver();
    if (Engine::Touchscreen* touch = system_->touchscreen())
        MoveCursor(InputUtils::ScreenToWorldPosition(touch->primaryTouchPosition()));
    ShowCurrentLayout();
}

void InputManager::OnMouseInput() {
    currentInputDevice = InputDevice::Mouse;
    PointerTakesOver();
    MoveCursor(InputUtils::GetMouseWorldPosition());
    ShowCurrentLayout();
}

void InputManager::OnKeyboardInput() {
    currentInputDevice = InputDevice::Keyboard;
    // Arms PointerTakesOver, so that the next mouse or touch input removes the highlight lit here.
    firstPointerInput = false;
    LightLastSelected();
    ShowCurrentLayout();
    // A later mouse movement goes on from the frame.
    if (PlayState::mode == GameMode::SandboxEdit)
        if (SelectionFrame* frame = SelectionFrame::inScene.Get())
            if (const Engine::Camera* camera =
                    Engine::Renderer::MainCamera(Engine::Runtime::scene()))
                system_->mouse().WarpCursorPosition(camera->WorldToScreenPoint(
                    {frame->transform().position().x, frame->transform().position().y}));
}

void InputManager::OnGamepadInput(const Context& context) {
    Engine::Gamepad* pad = system_->currentGamepad();
    if (!pad) return;
    firstPointerInput = false;
    LightLastSelected();

    // A thumb resting on a stick, or a trigger at rest, is not the player taking up the pad.
    const float threshold = system_->settings().defaultDeadzoneMin;
    // The context's value is only the fallback; with a known device and a control index of zero or
    // more, the value is read from the control that raised the notification.
    Engine::InputValue value = context.value();
    if (const Engine::Device* device = context.device(); device && context.controlIndex() >= 0)
        value = device->Value(context.controlIndex());
    bool counts = false;
    switch (value.type) {
        case Engine::InputValue::Type::Vector2:
            // Each axis is tested by itself, not the length of the vector. With a threshold of
            // 0.125, for example, (0.05, -0.3) counts because of y, while (0.1, 0.1) does not,
            // although its length is 0.14.
            counts = std::abs(value.x) >= threshold || std::abs(value.y) >= threshold;
            break;
        case Engine::InputValue::Type::Float:
            counts = value.x >= threshold;
            break;
        case Engine::InputValue::Type::None:
            break;
    }
    if (!counts) return;

    currentInputDevice = pad->family() == Engine::GamepadFamily::PlayStation
                             ? InputDevice::GamepadPlaystation
                             : InputDevice::GamepadOther;
    const InputDeviceSettings* settings = SettingsFor(currentInputDevice);
    // The other device handlers skip this step, since the mapping changes gamepad bindings only.
    // It runs on every pad input that counts, which is cheap because bindings that already match
    // are left alone.
    if (settings) ChangeInputMapping(*settings);
    ChangeUILayout(settings);
}

void InputManager::PointerTakesOver() {
    // The keyboard's or pad's highlight in the menu gives way to the pointer, unless the pointer
    // is on that very button: it would take no click then.
    ComponentButton* selected = LayerMenu::selectedButton.Get();
    // The flag limits this to the first pointer input after the keyboard or pad; otherwise each
    // mouse movement would make the selected button leave again.
    if (!firstPointerInput && selected && selected != Engine::EventSystem::Get().hovered())
        selected->OnExit();
    firstPointerInput = true;
}

void InputManager::LightLastSelected() {
    // A button that is already hovering is skipped, so it does not enter twice.
    if (LayerMenu::lastSelected && !LayerMenu::lastSelected->isHovering)
        LayerMenu::lastSelected->OnEnter();
}

void InputManager::FixTouchscreenInput() {
    // Without this, a machine with no touchscreen whose kind is still Touch would start with the
    // touch record and prompts.
    if (currentInputDevice != InputDevice::Touch || system_->touchscreen()) return;
    currentInputDevice = InputDevice::Mouse;
    MoveCursor(InputUtils::GetMouseWorldPosition());
}

void InputManager::MoveCursor(Vec2 worldPosition) {
    if (PlayState::mode != GameMode::SandboxEdit) return;
    SelectionFrame* frame = SelectionFrame::inScene.Get();
    if (!frame) return;
    // Converts to a cell and back again, so the frame lands on the cell's own position and not on
    // the raw pointer position inside it.
    const Engine::GridXY xy = GridSystem::GetXY(worldPosition);
    frame->MoveSelectionWithMouse(GridSystem::GetWorldPosition(xy.x, xy.y));
}

// ---- binding overrides and prompts --------------------------------------------------------------

void InputManager::ChangeInputMapping(const InputDeviceSettings& settings) {
    // There is no wrapper before Init or after OnDestroy, and so nothing to rebind.
    if (!controls) return;
    auto gameplay = controls->Gameplay();
    auto ui = controls->UserInterface();
    auto sandbox = controls->Sandbox();
    ChangeInputMapping(gameplay.Replay(), settings.replayPath);
    ChangeInputMapping(gameplay.Undo(), settings.undoPath);
    ChangeInputMapping(sandbox.SubtractHeart(), settings.subtractHeartPath);
    ChangeInputMapping(sandbox.AddHeart(), settings.addHeartPath);
    ChangeInputMapping(ui.Interact(), settings.interactPath);
    ChangeInputMapping(sandbox.Brush(), settings.brushPath);
    ChangeInputMapping(sandbox.Eraser(), settings.eraserPath);
    ChangeInputMapping(sandbox.Clean(), settings.cleanPath);
}

bool InputManager::ChangeInputMapping(Engine::InputAction& action,
                                      const std::string& overridePath) {
    // A record without a path for this action leaves the action's own binding in place.
    if (overridePath.empty()) return false;
    // Finds the action's gamepad binding; a negative index means it has none, and the action stays
    // as it is.
    const int index = action.GetBindingIndex("Gamepad");
    if (index < 0) return false;
    // A button the player chose stays, whatever pad comes along.
    if (BindingOverrides::IsPlayerBound(action, index)) return false;
    const Engine::InputBinding& binding = action.bindings()[static_cast<size_t>(index)];
    // The device part is rewritten to "<Gamepad>/" before comparing, so only the control matters:
    // a bare "buttonNorth" and "<Gamepad>/buttonNorth" both match an override of
    // "<Gamepad>/buttonNorth", and no new override is applied.
    const std::string current = "<Gamepad>/" + std::string(ControlPart(binding.effectivePath()));
    if (overridePath == current) return false;
    return action.ApplyBindingOverride(index, overridePath);
}

void InputManager::ChangeUILayout(const InputDeviceSettings* settings) {
    // With no record for the device, the prompts already on screen stay.
    if (!settings) return;
    InputDeviceInterface* prompts = DeviceInterface();
    if (!prompts) return;
    // Outside the game scene there may be no frame; the prompts still change, with a null renderer
    // passed in its place.
    SelectionFrame* frame = SelectionFrame::inScene.Get();
    prompts->ChangeSettings(*settings, frame ? frame->spriteRenderer.Get() : nullptr);
}

void InputManager::ShowCurrentLayout() {
    ChangeUILayout(SettingsFor(currentInputDevice));
}

InputDeviceInterface* InputManager::DeviceInterface() {
    // The UI manager may appear after this router, so an empty reference is tried again on each
    // call.
    if (!inputDeviceInterface && UIManager::instance)
        inputDeviceInterface = UIManager::instance->inputDeviceInterface;
    return inputDeviceInterface.Get();
}

const InputDeviceSettings* InputManager::SettingsFor(InputDevice device) const {
    // Uses find because operator[] would insert an empty record for an unknown kind. The returned
    // pointer refers to the entry inside inputSettings and is valid only as long as that entry
    // stays in the map.
    auto it = inputSettings.find(device);
    return it == inputSettings.end() ? nullptr : &it->second;
}

}  // namespace Zentrel
