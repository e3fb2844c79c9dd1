/*
 * Loads the game's input asset, binds its maps and actions to fixed slots, and routes action
 * events to receiver objects. Load fills one MapSlot per map with action pointers in a fixed
 * order, and the views reach those actions by index. AddCallbacks pairs that order with
 * HandlerTable and stores the handles needed to unsubscribe later. The slots point into the asset,
 * so loading must come before any use of a view, and Dispose ends the use of both. BindingProblems
 * works on the raw JSON text alone and reports bindings that name nothing usable.
 */
#include "game/input/InputMaster.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/AssetDir.h"
#include "engine/core/Log.h"
#include "engine/input/ControlPath.h"
#include "engine/input/Gamepad.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"
#include "engine/input/NameAndParameters.h"
#include "engine/input/TextCase.h"
#include "engine/input/Touchscreen.h"
#include "engine/input/Vector2Composite.h"

namespace Zentrel {

namespace {

using Context = InputMaster::Context;

// Declared without a body, so a view over a receiver type that has no table below fails to compile
// instead of subscribing nothing.
template <class Receiver>
struct HandlerTable;

// The handlers of each receiver, in the order of the map's actions.
template <>
struct HandlerTable<InputMaster::IGameplayActions> {
    using R = InputMaster::IGameplayActions;
    // Entry i handles slot.actions[i], so this order must match the names Load passes to take and
    // the indices in the view's accessors. OnReplay is entry 5, "Replay" is the sixth name, and
    // Replay() returns Action(5).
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

// Whether a control path names at least one control of the devices the game knows.
bool NamesAControl(const std::string& path) {
    const Engine::ControlPath parsed = Engine::ControlPath::Parse(path);
    if (!parsed.valid()) return false;
    // The devices serve only as layouts to match paths against; being static, they are built on
    // the first call and reused for every later binding.
    static const Engine::Keyboard keyboard(0, "Keyboard");
    static const Engine::Mouse mouse(0, "Mouse");
    static const Engine::Touchscreen touchscreen(0, "Touchscreen");
    static const Engine::Gamepad gamepad(0, Engine::GamepadInfo{"Gamepad"});
    std::vector<int> controls;
    for (const Engine::Device* device :
         std::initializer_list<const Engine::Device*>{&keyboard, &mouse, &touchscreen, &gamepad}) {
        // One match on one device is enough, so the search stops at the first device that yields a
        // control.
        parsed.Match(*device, controls);
        if (!controls.empty()) return true;
    }
    return false;
}

// A missing key or a value of another type gives an empty string, so a malformed entry cannot
// throw here.
std::string Text(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Only a JSON boolean true counts; a missing key, the number 1 or the string "true" all give
// false.
bool Flag(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_boolean() && it->get<bool>();
}

}  // namespace

std::vector<std::string> InputMaster::BindingProblems(const std::string& assetText) {
    std::vector<std::string> problems;
    // With exceptions turned off, a syntax error gives a discarded value, which is not an object,
    // so unparsable text returns an empty list here.
    const nlohmann::json root = nlohmann::json::parse(assetText, nullptr, false);
    if (!root.is_object() || !root.contains("maps") || !root["maps"].is_array()) return problems;
    for (const auto& map : root["maps"]) {
        if (!map.is_object()) continue;
        const std::string mapName = Text(map, "name");
        // Collected afresh for each map: a binding is checked against the actions of its own map,
        // not those of another.
        std::vector<std::string> actionNames;
        if (map.contains("actions") && map["actions"].is_array()) {
            for (const auto& action : map["actions"])
                if (action.is_object()) actionNames.push_back(Text(action, "name"));
        }
        if (!map.contains("bindings") || !map["bindings"].is_array()) continue;
        const auto& bindings = map["bindings"];
        for (std::size_t i = 0; i < bindings.size(); ++i) {
            const auto& binding = bindings[i];
            if (!binding.is_object()) continue;
            const std::string path = Text(binding, "path");
            const std::string action = Text(binding, "action");
            // The index is zero-based and also counts skipped entries that are not objects, so it
            // matches the position in the file: the third entry is "binding 2".
            const std::string where =
                "binding " + std::to_string(i) + " of map " + mapName + " (\"" + path + "\")";
            const bool known = std::any_of(
                actionNames.begin(), actionNames.end(),
                [&](const std::string& n) { return Engine::EqualsIgnoreCase(n, action); });
            // The tests form one chain, so a binding gets at most one line, and the unknown action
            // wins. The composite test must precede NamesAControl because a composite's path holds
            // a kind with parameters, not a control path.
            if (!known) {
                problems.push_back(where + " names the unknown action \"" + action + "\"");
            } else if (Flag(binding, "isComposite")) {
                if (!Engine::Vector2Composite::Names(Engine::NameAndParameters::Parse(path)))
                    problems.push_back(where + " is a composite of an unknown kind");
            } else if (!NamesAControl(path)) {
                problems.push_back(where +
                                   " names no control of a keyboard, mouse, "
                                   "touchscreen or gamepad");
            }
        }
    }
    return problems;
}

InputMaster::InputMaster(Engine::InputSystem& system, const std::string& assetPath) {
    std::string text;
    // Load throws on an unusable asset, so the notices below are written only for one that loaded;
    // they reuse the text it read instead of opening the file again.
    Load(system, assetPath, text);
    for (const std::string& problem : BindingProblems(text))
        Engine::Log::Notice("input asset " + assetPath + ": " + problem + "; it is ignored");
}

void InputMaster::Check(const std::string& assetPath) {
    // The input system is declared first so that it is destroyed last, after the wrapper whose
    // asset was built with it.
    Engine::InputSystem system;
    InputMaster unused;
    std::string text;
    unused.Load(system, assetPath, text);
}

void InputMaster::Load(Engine::InputSystem& system, const std::string& assetPath,
                       std::string& text) {
    std::ifstream in(assetPath, std::ios::binary);
    if (!in)
        throw InputAssetError("the input asset " + assetPath + " is missing or cannot be read");
    // This read sits outside the try block; a failure during it is picked up by the bad() test
    // below, whose error then gets the file's path added.
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    try {
        if (in.bad()) throw std::runtime_error("the file cannot be read");
        asset_ = Engine::InputActionAsset::FromJson(system, text);
        // Looks up a map and its actions by name and appends them in the order given, which fixes
        // the indices used by HandlerTable and the views. The true arguments ask for an exception
        // when a name is missing, which the catch below turns into an InputAssetError.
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
    } catch (const std::exception& e) {
        std::string why = e.what();
        // The prefix is 13 characters long with its trailing space; it is cut because the new
        // message already begins with "the input asset".
        if (why.rfind("input asset: ", 0) == 0) why.erase(0, 13);
        throw InputAssetError("the input asset " + assetPath + " cannot be used: " + why);
    }
}

InputMaster::~InputMaster() {
    Dispose();
}

std::string InputMaster::DefaultAssetPath() {
    // The same asset folder as the rest of the game's content.
    return (Engine::AssetDir::Root() / "input" / "InputMaster.json").string();
}

// Slots are cleared before the asset because their map, action and event pointers lead into it. A
// second call, such as the destructor's after an explicit one, finds everything empty and changes
// nothing.
void InputMaster::Dispose() {
    // The handlers go with the asset's actions; only the bookkeeping is left to clear.
    for (MapSlot* slot : {&gameplay_, &userInterface_, &sandbox_}) *slot = MapSlot{};
    asset_.reset();
}

// These specialisations tie each receiver type to its slot and must stand before the view
// templates that use them are instantiated at the end.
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

// Removes each handler through the event it was added to, so it must run while the asset still
// exists. Clearing the handles makes a repeated call do nothing.
void InputMaster::Unsubscribe(Registration& registration) {
    for (auto& [event, handle] : registration.handles) event->Remove(handle);
    registration.handles.clear();
}

// cachedIndex is one of the wrapper's members and starts at -1, meaning not looked up yet. A found
// index is kept there, so the name is searched once; a failed search leaves it negative, so the
// next call searches again before throwing.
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
    // The index is not checked, so a view's action accessors need a slot that Load has filled.
    return *wrapper_->SlotFor<Receiver>().actions[index];
}

template <class Receiver>
void InputMaster::MapView<Receiver>::AddCallbacks(Receiver* receiver) const {
    if (receiver == nullptr) return;
    MapSlot& slot = wrapper_->SlotFor<Receiver>();
    // Receivers are told apart by address; a second subscription would deliver each notification
    // twice.
    auto known = std::find_if(slot.receivers.begin(), slot.receivers.end(),
                              [&](const Registration& r) { return r.receiver == receiver; });
    if (known != slot.receivers.end()) return;
    Registration registration;
    registration.receiver = receiver;
    const auto& handlers = HandlerTable<Receiver>::list;
    for (size_t i = 0; i < handlers.size(); ++i) {
        Engine::InputAction& action = *slot.actions[i];
        // The handler holds a bare pointer to the receiver, so the receiver must be removed before
        // it is destroyed while the asset still lives.
        auto handler = [receiver, method = handlers[i]](const Context& context) {
            (receiver->*method)(context);
        };
        // One handler goes to all three events of the action, and each addition has its own
        // handle: 7 gameplay actions give 21 handles, 4 interface actions give 12.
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
    // Must come before the erase, which destroys the handles needed to detach the handlers.
    Unsubscribe(*known);
    slot.receivers.erase(known);
}

template <class Receiver>
void InputMaster::MapView<Receiver>::SetCallbacks(Receiver* receiver) const {
    MapSlot& slot = wrapper_->SlotFor<Receiver>();
    for (Registration& registration : slot.receivers) Unsubscribe(registration);
    // Emptying the list first lets AddCallbacks accept a receiver that was subscribed before. With
    // nullptr the map simply ends up without receivers.
    slot.receivers.clear();
    AddCallbacks(receiver);
}

// The view bodies are defined in this source file only, so the three instantiations here provide
// the code that other sources link to.
template class InputMaster::MapView<InputMaster::IGameplayActions>;
template class InputMaster::MapView<InputMaster::IUserInterfaceActions>;
template class InputMaster::MapView<InputMaster::ISandboxActions>;

}  // namespace Zentrel
