/*
 * Builds an asset from JSON text and then runs lookups and filter changes over the maps it owns.
 * LoadFromFile reads a file into memory and hands it to FromJson, which adds each map with its
 * actions before its bindings, and the control schemes last. Lookups walk the maps in the order
 * they were added and stop at the first match, so an earlier map wins over a later one. Enabling
 * and disabling are passed down map by map, and a new mask or device list is stored before
 * FiltersChanged tells the maps.
 */
#include "engine/input/InputActionAsset.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/input/TextCase.h"

namespace Engine {

namespace {

using Json = nlohmann::json;

// A missing key and a value that is not a string both give an empty string, so a field of the
// wrong kind is treated as left out and does not throw.
std::string Text(const Json& object, const char* key) {
    auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string{};
}

// Only a JSON true counts: a missing key, the number 1 or the string "true" all give false.
bool Flag(const Json& object, const char* key) {
    auto found = object.find(key);
    return found != object.end() && found->is_boolean() && found->get<bool>();
}

// Returns a reference so that nothing is copied. The empty list is static because that reference
// must outlive the call. A missing or null entry means no elements, while any other value that is
// not an array throws.
const Json& List(const Json& object, const char* key) {
    static const Json kEmpty = Json::array();
    auto found = object.find(key);
    if (found == object.end() || found->is_null()) return kEmpty;
    if (!found->is_array())
        throw std::runtime_error(std::string("input asset: '") + key + "' is not a list");
    return *found;
}

// An action without a type is a Value action. Because Text turns a non-string into "", an entry
// such as "type": 5 ends up here as Value too, and only an unrecognized string throws. The
// action's name is passed in just for that message.
InputActionType ParseType(const std::string& type, const std::string& action) {
    if (type.empty() || EqualsIgnoreCase(type, "Value")) return InputActionType::Value;
    if (EqualsIgnoreCase(type, "Button")) return InputActionType::Button;
    if (EqualsIgnoreCase(type, "PassThrough")) return InputActionType::PassThrough;
    throw std::runtime_error("input asset: action '" + action + "' has an unknown type '" + type +
                             "'");
}

}  // namespace

InputActionAsset::InputActionAsset(InputSystem& system, std::string name)
    : system_(&system), name_(std::move(name)) {}

InputActionAsset::~InputActionAsset() = default;

std::unique_ptr<InputActionAsset> InputActionAsset::FromJson(InputSystem& system,
                                                             std::string_view json) {
    Json root;
    try {
        root = Json::parse(json);
    } catch (const Json::exception& error) {
        // The JSON library's exceptions do not derive from std::runtime_error, so they are turned
        // into the one type callers are told to expect.
        throw std::runtime_error(std::string("input asset: ") + error.what());
    }
    if (!root.is_object()) throw std::runtime_error("input asset: the text is not an object");

    // Held by unique_ptr from the start: a throw further down destroys the half-built asset, and
    // the address that AddActionMap stores in each map stays the same when the asset is returned.
    auto asset = std::make_unique<InputActionAsset>(system, Text(root, "name"));
    for (const Json& mapJson : List(root, "maps")) {
        if (!mapJson.is_object()) throw std::runtime_error("input asset: a map is not an object");
        InputActionMap& map = asset->AddActionMap(Text(mapJson, "name"), Text(mapJson, "id"));
        // Actions go in before the bindings are read, whichever comes first in the text, because
        // every binding looks up its action in this map.
        for (const Json& actionJson : List(mapJson, "actions")) {
            if (!actionJson.is_object())
                throw std::runtime_error("input asset: an action is not an object");
            InputAction::Definition definition;
            definition.name = Text(actionJson, "name");
            definition.id = Text(actionJson, "id");
            definition.type = ParseType(Text(actionJson, "type"), definition.name);
            definition.expectedControlType = Text(actionJson, "expectedControlType");
            definition.processors = Text(actionJson, "processors");
            definition.interactions = Text(actionJson, "interactions");
            definition.initialStateCheck = Flag(actionJson, "initialStateCheck");
            map.AddAction(std::move(definition));
        }
        for (const Json& bindingJson : List(mapJson, "bindings")) {
            if (!bindingJson.is_object())
                throw std::runtime_error("input asset: a binding is not an object");
            InputBinding binding;
            binding.id = Text(bindingJson, "id");
            binding.name = Text(bindingJson, "name");
            binding.path = Text(bindingJson, "path");
            binding.interactions = Text(bindingJson, "interactions");
            binding.processors = Text(bindingJson, "processors");
            binding.groups = Text(bindingJson, "groups");
            binding.action = Text(bindingJson, "action");
            binding.isComposite = Flag(bindingJson, "isComposite");
            binding.isPartOfComposite = Flag(bindingJson, "isPartOfComposite");
            // Searches this map alone, so a binding cannot join an action of another map. The
            // lookup has to come before the binding is moved away below.
            InputAction* action = map.FindAction(binding.action);
            if (action == nullptr) {
                // A binding without an action is logged and dropped, and loading goes on, unlike
                // the malformed entries above, which abort it.
                Log::Write(Log::Level::Warning, "input asset: binding " + binding.path +
                                                    " names no action of map " + map.name());
                continue;
            }
            // Appending in file order keeps a composite's parts behind it, which is how they are
            // tied together in the action's list.
            action->AppendBinding(std::move(binding));
        }
    }
    for (const Json& schemeJson : List(root, "controlSchemes")) {
        if (!schemeJson.is_object())
            throw std::runtime_error("input asset: a control scheme is not an object");
        InputControlScheme scheme;
        scheme.name = Text(schemeJson, "name");
        scheme.bindingGroup = Text(schemeJson, "bindingGroup");
        for (const Json& deviceJson : List(schemeJson, "devices")) {
            // A device entry that is not an object is skipped without a message; the scheme itself
            // is still added.
            if (!deviceJson.is_object()) continue;
            // Filled by position, so the order must match the fields of DeviceRequirement:
            // controlPath, isOptional, isOR.
            scheme.deviceRequirements.push_back({Text(deviceJson, "devicePath"),
                                                 Flag(deviceJson, "isOptional"),
                                                 Flag(deviceJson, "isOR")});
        }
        asset->AddControlScheme(std::move(scheme));
    }
    return asset;
}

std::unique_ptr<InputActionAsset> InputActionAsset::LoadFromFile(InputSystem& system,
                                                                 const std::string& path) {
    // Binary mode hands the bytes to the parser without newline translation.
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("input asset: cannot read " + path);
    std::ostringstream text;
    text << file.rdbuf();
    // The temporary string lives until FromJson returns, and the asset keeps its own strings, so
    // no view into the text is left behind.
    return FromJson(system, text.str());
}

// The vector is a fresh copy, but its pointers still belong to the asset and must not be deleted.
std::vector<InputActionMap*> InputActionAsset::actionMaps() const {
    std::vector<InputActionMap*> list;
    list.reserve(maps_.size());
    for (const auto& map : maps_) list.push_back(map.get());
    return list;
}

// The back pointer set here is what Contains relies on later. Maps are held by unique_ptr, so the
// returned reference stays valid when further maps make the vector grow. Names are not checked for
// duplicates; lookups then find the one added first.
InputActionMap& InputActionAsset::AddActionMap(std::string name, std::string id) {
    maps_.push_back(std::make_unique<InputActionMap>(*system_, std::move(name), std::move(id)));
    maps_.back()->asset_ = this;
    return *maps_.back();
}

// Name and identifier are both tried on one map before moving to the next, so an earlier map
// matching by identifier beats a later one matching by name.
InputActionMap* InputActionAsset::FindActionMap(std::string_view nameOrId,
                                                bool throwIfNotFound) const {
    for (const auto& map : maps_) {
        if (EqualsIgnoreCase(map->name(), nameOrId) || InputActionMap::SameId(map->id(), nameOrId))
            return map.get();
    }
    if (throwIfNotFound) throw std::out_of_range("no action map '" + std::string(nameOrId) + "'");
    return nullptr;
}

// Splits at the first slash: "Player/Jump" looks for "Jump" in the map "Player" only, with no
// fallback to other maps. Without a slash each map is asked in turn. The inner lookups are called
// without the throw flag, so the exception raised here quotes the full text the caller passed.
InputAction* InputActionAsset::FindAction(std::string_view nameOrId, bool throwIfNotFound) const {
    size_t slash = nameOrId.find('/');
    if (slash != std::string_view::npos) {
        InputActionMap* map = FindActionMap(nameOrId.substr(0, slash));
        if (InputAction* action =
                map != nullptr ? map->FindAction(nameOrId.substr(slash + 1)) : nullptr) {
            return action;
        }
    } else {
        for (const auto& map : maps_) {
            if (InputAction* action = map->FindAction(nameOrId)) return action;
        }
    }
    if (throwIfNotFound) throw std::out_of_range("no action '" + std::string(nameOrId) + "'");
    return nullptr;
}

// Follows the action's own pointers up to its asset instead of searching the lists, so the cost
// does not grow with the asset. A null action, or one without a map, gives false.
bool InputActionAsset::Contains(const InputAction* action) const {
    return action != nullptr && action->actionMap() != nullptr &&
           action->actionMap()->asset() == this;
}

std::vector<InputAction*> InputActionAsset::actions() const {
    std::vector<InputAction*> list;
    for (const auto& map : maps_) {
        std::vector<InputAction*> mine = map->actions();
        list.insert(list.end(), mine.begin(), mine.end());
    }
    return list;
}

int InputActionAsset::FindControlSchemeIndex(std::string_view name) const {
    for (size_t i = 0; i < controlSchemes_.size(); ++i) {
        if (EqualsIgnoreCase(controlSchemes_[i].name, name)) return static_cast<int>(i);
    }
    return -1;
}

std::vector<InputBinding> InputActionAsset::bindings() const {
    std::vector<InputBinding> list;
    for (const auto& map : maps_) {
        // Kept in a local because the map returns its list by value; begin and end must come from
        // the same vector.
        std::vector<InputBinding> mine = map->bindings();
        list.insert(list.end(), mine.begin(), mine.end());
    }
    return list;
}

// Composites are skipped since their path holds a kind, not a control, but they still count in the
// index. With a composite at 0 and its "up" part at 1, a mask matching "up" returns 1, which fits
// the action's own binding list.
int InputActionAsset::FindBinding(const InputBinding& mask, InputAction*& action) const {
    for (InputAction* candidate : actions()) {
        const std::vector<InputBinding>& list = candidate->bindings();
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i].isComposite || !mask.Matches(list[i])) continue;
            action = candidate;
            return static_cast<int>(i);
        }
    }
    action = nullptr;
    return -1;
}

void InputActionAsset::Enable() {
    for (const auto& map : maps_) map->Enable();
}

void InputActionAsset::Disable() {
    for (const auto& map : maps_) map->Disable();
}

// One enabled map is enough, so true does not mean that all of them are; an asset without maps
// gives false.
bool InputActionAsset::enabled() const {
    for (const auto& map : maps_) {
        if (map->enabled()) return true;
    }
    return false;
}

void InputActionAsset::RemoveAllBindingOverrides() {
    for (const auto& map : maps_) map->RemoveAllBindingOverrides();
}

// Passing std::nullopt clears the mask. The new value is stored first so that it is in place when
// the actions are told.
void InputActionAsset::SetBindingMask(std::optional<InputBinding> mask) {
    bindingMask_ = std::move(mask);
    FiltersChanged();
}

void InputActionAsset::SetDevices(std::optional<std::vector<int>> deviceIds) {
    devices_ = std::move(deviceIds);
    FiltersChanged();
}

// Each map passes this on to BindingsChanged of its actions, so one call here reaches every action
// in the asset.
void InputActionAsset::FiltersChanged() {
    for (const auto& map : maps_) map->FiltersChanged();
}

}  // namespace Engine
