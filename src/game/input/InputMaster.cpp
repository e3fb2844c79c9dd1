#include "game/input/InputMaster.h"

#include <algorithm>
#include <initializer_list>
#include <stdexcept>

#include "engine/input/InputSystem.h"

namespace Zentrel {

namespace {

using Context = InputMaster::Context;

template <class Receiver>
struct HandlerTable;

// The handlers of each receiver, in the order of the map's actions.
template <>
struct HandlerTable<InputMaster::IGameplayActions> {
    using R = InputMaster::IGameplayActions;
    static constexpr std::array<void (R::*)(const Context&), 7> list = {
        &R::OnMoveUp,   &R::OnMoveLeft, &R::OnMoveDown, &R::OnMoveRight,
        &R::OnInteract, &R::OnReplay,   &R::OnUndo};
};

template <>
struct HandlerTable<InputMaster::IUserInterfaceActions> {
    using R = InputMaster::IUserInterfaceActions;
    static constexpr std::array<void (R::*)(const Context&), 4> list = {
        &R::OnOpenMenu, &R::OnCloseMenu, &R::OnSelect, &R::OnInteract};
};

template <>
struct HandlerTable<InputMaster::ISandboxActions> {
    using R = InputMaster::ISandboxActions;
    static constexpr std::array<void (R::*)(const Context&), 7> list = {
        &R::OnBrush,    &R::OnEraser,    &R::OnClean, &R::OnSubtractHeart,
        &R::OnAddHeart, &R::OnPlayPause, &R::OnSelect};
};

}  // namespace

InputMaster::InputMaster(Engine::InputSystem& system, const std::string& assetPath)
    : asset_(Engine::InputActionAsset::LoadFromFile(system, assetPath)) {
    auto take = [this](MapSlot& slot, const char* mapName,
                       std::initializer_list<const char*> actionNames) {
        slot.map = asset_->FindActionMap(mapName, true);
        for (const char* name : actionNames)
            slot.actions.push_back(slot.map->FindAction(name, true));
    };
    take(gameplay_, "Gameplay",
         {"MoveUp", "MoveLeft", "MoveDown", "MoveRight", "Interact", "Replay", "Undo"});
    take(userInterface_, "UserInterface", {"OpenMenu", "CloseMenu", "Select", "Interact"});
    take(sandbox_, "Sandbox",
         {"Brush", "Eraser", "Clean", "SubtractHeart", "AddHeart", "PlayPause", "Select"});
}

InputMaster::~InputMaster() {
    Dispose();
}

std::string InputMaster::DefaultAssetPath() {
    return std::string(ZENTREL_ASSET_DIR) + "/input/InputMaster.json";
}

void InputMaster::Dispose() {
    // The handlers go with the asset's actions; only the bookkeeping is left to clear.
    for (MapSlot* slot : {&gameplay_, &userInterface_, &sandbox_}) *slot = MapSlot{};
    asset_.reset();
}

template <>
InputMaster::MapSlot& InputMaster::SlotFor<InputMaster::IGameplayActions>() {
    return gameplay_;
}
template <>
InputMaster::MapSlot& InputMaster::SlotFor<InputMaster::IUserInterfaceActions>() {
    return userInterface_;
}
template <>
InputMaster::MapSlot& InputMaster::SlotFor<InputMaster::ISandboxActions>() {
    return sandbox_;
}

void InputMaster::Unsubscribe(Registration& registration) {
    for (auto& [event, handle] : registration.handles) event->Remove(handle);
    registration.handles.clear();
}

const Engine::InputControlScheme& InputMaster::Scheme(int& cachedIndex, std::string_view name) {
    if (cachedIndex < 0) cachedIndex = asset_->FindControlSchemeIndex(name);
    if (cachedIndex < 0) throw std::out_of_range("no control scheme '" + std::string(name) + "'");
    return asset_->controlSchemes()[static_cast<size_t>(cachedIndex)];
}

// ---- views --------------------------------------------------------------------------------------

template <class Receiver>
Engine::InputActionMap* InputMaster::MapView<Receiver>::Map() const {
    return wrapper_->SlotFor<Receiver>().map;
}

template <class Receiver>
Engine::InputAction& InputMaster::MapView<Receiver>::Action(size_t index) const {
    return *wrapper_->SlotFor<Receiver>().actions[index];
}

template <class Receiver>
void InputMaster::MapView<Receiver>::AddCallbacks(Receiver* receiver) const {
    if (receiver == nullptr) return;
    MapSlot& slot = wrapper_->SlotFor<Receiver>();
    auto known = std::find_if(slot.receivers.begin(), slot.receivers.end(),
                              [&](const Registration& r) { return r.receiver == receiver; });
    if (known != slot.receivers.end()) return;
    Registration registration;
    registration.receiver = receiver;
    const auto& handlers = HandlerTable<Receiver>::list;
    for (size_t i = 0; i < handlers.size(); ++i) {
        Engine::InputAction& action = *slot.actions[i];
        auto handler = [receiver, method = handlers[i]](const Context& context) {
            (receiver->*method)(context);
        };
        for (Engine::ActionEvent* event : {&action.started, &action.performed, &action.canceled}) {
            registration.handles.emplace_back(event, event->Add(handler));
        }
    }
    slot.receivers.push_back(std::move(registration));
}

template <class Receiver>
void InputMaster::MapView<Receiver>::RemoveCallbacks(Receiver* receiver) const {
    MapSlot& slot = wrapper_->SlotFor<Receiver>();
    auto known = std::find_if(slot.receivers.begin(), slot.receivers.end(),
                              [&](const Registration& r) { return r.receiver == receiver; });
    if (known == slot.receivers.end()) return;
    Unsubscribe(*known);
    slot.receivers.erase(known);
}

template <class Receiver>
void InputMaster::MapView<Receiver>::SetCallbacks(Receiver* receiver) const {
    MapSlot& slot = wrapper_->SlotFor<Receiver>();
    for (Registration& registration : slot.receivers) Unsubscribe(registration);
    slot.receivers.clear();
    AddCallbacks(receiver);
}

template class InputMaster::MapView<InputMaster::IGameplayActions>;
template class InputMaster::MapView<InputMaster::IUserInterfaceActions>;
template class InputMaster::MapView<InputMaster::ISandboxActions>;

}  // namespace Zentrel
