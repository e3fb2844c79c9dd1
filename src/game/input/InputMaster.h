#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/AssetError.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputActionMap.h"
#include "engine/input/InputBinding.h"
#include "engine/input/InputControlScheme.h"

namespace Engine {
class InputSystem;
}

namespace Zentrel {

// Raised when the action asset is missing, is not an action asset or lacks a map or an action the
// game needs; the message names the file. A shipped file that cannot be used, as any other.
class InputAssetError : public Engine::AssetError {
public:
    using Engine::AssetError::AssetError;
};

// Typed access to the game's action asset (assets/input/InputMaster.json): its three maps, in the
// order the asset holds them, and every action of each map. The views below are cheap handles on
// the wrapper; the receiver interfaces let one object take every notification of a map.
class InputMaster {
public:
    using Context = Engine::CallbackContext;

    class IGameplayActions {
    public:
        virtual ~IGameplayActions() = default;
        virtual void OnMoveUp(const Context& context) = 0;
        virtual void OnMoveLeft(const Context& context) = 0;
        virtual void OnMoveDown(const Context& context) = 0;
        virtual void OnMoveRight(const Context& context) = 0;
        virtual void OnInteract(const Context& context) = 0;
        virtual void OnReplay(const Context& context) = 0;
        virtual void OnUndo(const Context& context) = 0;
    };

    class IUserInterfaceActions {
    public:
        virtual ~IUserInterfaceActions() = default;
        virtual void OnOpenMenu(const Context& context) = 0;
        virtual void OnCloseMenu(const Context& context) = 0;
        virtual void OnSelect(const Context& context) = 0;
        virtual void OnInteract(const Context& context) = 0;
    };

    class ISandboxActions {
    public:
        virtual ~ISandboxActions() = default;
        virtual void OnBrush(const Context& context) = 0;
        virtual void OnEraser(const Context& context) = 0;
        virtual void OnClean(const Context& context) = 0;
        virtual void OnSubtractHeart(const Context& context) = 0;
        virtual void OnAddHeart(const Context& context) = 0;
        virtual void OnPlayPause(const Context& context) = 0;
        virtual void OnSelect(const Context& context) = 0;
    };

    // What every view offers besides its action accessors. A receiver is subscribed to the
    // started, performed and canceled notifications of each action of the map, action by action.
    template <class Receiver>
    class MapView {
    public:
        Engine::InputActionMap& Get() const { return *Map(); }
        operator Engine::InputActionMap&() const {
            return Get();
        }  // NOLINT: a view stands for its map
        void Enable() const { Get().Enable(); }
        void Disable() const { Get().Disable(); }
        bool enabled() const { return Get().enabled(); }
        // Does nothing for nullptr or a receiver already subscribed.
        void AddCallbacks(Receiver* receiver) const;
        // Unsubscribes the receiver if it was subscribed.
        void RemoveCallbacks(Receiver* receiver) const;
        // Unsubscribes every receiver, then subscribes this one.
        void SetCallbacks(Receiver* receiver) const;

    protected:
        explicit MapView(InputMaster& wrapper) : wrapper_(&wrapper) {}
        Engine::InputActionMap* Map() const;
        Engine::InputAction& Action(size_t index) const;
        InputMaster* wrapper_;
    };

    class GameplayActions : public MapView<IGameplayActions> {
    public:
        explicit GameplayActions(InputMaster& wrapper) : MapView(wrapper) {}
        Engine::InputAction& MoveUp() const { return Action(0); }
        Engine::InputAction& MoveLeft() const { return Action(1); }
        Engine::InputAction& MoveDown() const { return Action(2); }
        Engine::InputAction& MoveRight() const { return Action(3); }
        Engine::InputAction& Interact() const { return Action(4); }
        Engine::InputAction& Replay() const { return Action(5); }
        Engine::InputAction& Undo() const { return Action(6); }
    };

    class UserInterfaceActions : public MapView<IUserInterfaceActions> {
    public:
        explicit UserInterfaceActions(InputMaster& wrapper) : MapView(wrapper) {}
        Engine::InputAction& OpenMenu() const { return Action(0); }
        Engine::InputAction& CloseMenu() const { return Action(1); }
        Engine::InputAction& Select() const { return Action(2); }
        Engine::InputAction& Interact() const { return Action(3); }
    };

    class SandboxActions : public MapView<ISandboxActions> {
    public:
        explicit SandboxActions(InputMaster& wrapper) : MapView(wrapper) {}
        Engine::InputAction& Brush() const { return Action(0); }
        Engine::InputAction& Eraser() const { return Action(1); }
        Engine::InputAction& Clean() const { return Action(2); }
        Engine::InputAction& SubtractHeart() const { return Action(3); }
        Engine::InputAction& AddHeart() const { return Action(4); }
        Engine::InputAction& PlayPause() const { return Action(5); }
        Engine::InputAction& Select() const { return Action(6); }
    };

    // Reads the asset at `assetPath`. Throws when the file cannot be read or parsed, or when a map
    // or an action of the game is missing from it: the game cannot run without them.
    // Throws InputAssetError when the asset cannot be used. A binding that names an unknown
    // action or no control is left out, with one warning for it.
    InputMaster(Engine::InputSystem& system, const std::string& assetPath);
    // One line for each binding of the asset's text that names an unknown action, a composite of
    // an unknown kind or no control of the devices the game knows.
    static std::vector<std::string> BindingProblems(const std::string& assetText);
    // Throws InputAssetError as the constructor does, without a warning for a bad binding: for a
    // start-up that wants to refuse a broken asset before it opens a window.
    static void Check(const std::string& assetPath);
    ~InputMaster();
    InputMaster(const InputMaster&) = delete;
    InputMaster& operator=(const InputMaster&) = delete;

    // Where the shipped asset lives.
    static std::string DefaultAssetPath();

    // Destroys the asset; the wrapper is unusable afterwards.
    void Dispose();

    Engine::InputActionAsset& asset() const { return *asset_; }
    const std::optional<Engine::InputBinding>& bindingMask() const { return asset_->bindingMask(); }
    void SetBindingMask(std::optional<Engine::InputBinding> mask) {
        asset_->SetBindingMask(std::move(mask));
    }
    const std::optional<std::vector<int>>& devices() const { return asset_->devices(); }
    void SetDevices(std::optional<std::vector<int>> deviceIds) {
        asset_->SetDevices(std::move(deviceIds));
    }
    const std::vector<Engine::InputControlScheme>& controlSchemes() const {
        return asset_->controlSchemes();
    }
    bool Contains(const Engine::InputAction* action) const { return asset_->Contains(action); }
    std::vector<Engine::InputAction*> actions() const { return asset_->actions(); }
    std::vector<Engine::InputBinding> bindings() const { return asset_->bindings(); }
    Engine::InputAction* FindAction(std::string_view nameOrId, bool throwIfNotFound = false) const {
        return asset_->FindAction(nameOrId, throwIfNotFound);
    }
    int FindBinding(const Engine::InputBinding& mask, Engine::InputAction*& action) const {
        return asset_->FindBinding(mask, action);
    }

    // Every map of the asset.
    void Enable() { asset_->Enable(); }
    void Disable() { asset_->Disable(); }

    GameplayActions Gameplay() { return GameplayActions(*this); }
    UserInterfaceActions UserInterface() { return UserInterfaceActions(*this); }
    SandboxActions Sandbox() { return SandboxActions(*this); }

    const Engine::InputControlScheme& KeyboardScheme() {
        return Scheme(keyboardSchemeIndex_, "Keyboard");
    }
    const Engine::InputControlScheme& GamepadScheme() {
        return Scheme(gamepadSchemeIndex_, "Gamepad");
    }
    const Engine::InputControlScheme& MouseScheme() { return Scheme(mouseSchemeIndex_, "Mouse"); }
    const Engine::InputControlScheme& TouchScheme() { return Scheme(touchSchemeIndex_, "Touch"); }

private:
    // One subscribed receiver and the handles of its handlers.
    struct Registration {
        const void* receiver = nullptr;
        std::vector<std::pair<Engine::ActionEvent*, int>> handles;
    };
    struct MapSlot {
        Engine::InputActionMap* map = nullptr;
        std::vector<Engine::InputAction*> actions;
        std::vector<Registration> receivers;
    };

    InputMaster() = default;
    // Reads the asset and takes the game's maps and actions; text is the file's text.
    void Load(Engine::InputSystem& system, const std::string& assetPath, std::string& text);
    template <class Receiver>
    MapSlot& SlotFor();
    static void Unsubscribe(Registration& registration);
    const Engine::InputControlScheme& Scheme(int& cachedIndex, std::string_view name);

    std::unique_ptr<Engine::InputActionAsset> asset_;
    MapSlot gameplay_;
    MapSlot userInterface_;
    MapSlot sandbox_;
    int keyboardSchemeIndex_ = -1;
    int gamepadSchemeIndex_ = -1;
    int mouseSchemeIndex_ = -1;
    int touchSchemeIndex_ = -1;
};

}  // namespace Zentrel
