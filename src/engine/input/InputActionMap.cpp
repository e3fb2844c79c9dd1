/*
 * Owns a list of actions and applies group operations to them in the order they were added.
 * Lookups compare names without case and identifiers through SameId, and the first match wins. A
 * new binding mask or device list is stored first, then FiltersChanged calls BindingsChanged on
 * every action; the owning asset uses the same path for its own filters.
 */
#include "engine/input/InputActionMap.h"

#include <stdexcept>

#include "engine/input/TextCase.h"

namespace Engine {

namespace {

// Removes one complete pair only: "{ab}" becomes "ab", while "{ab" stays as it is. The size test
// comes first because front() and back() need a non-empty view.
std::string_view StripBraces(std::string_view id) {
    if (id.size() >= 2 && id.front() == '{' && id.back() == '}') return id.substr(1, id.size() - 2);
    return id;
}

}  // namespace

InputActionMap::InputActionMap(InputSystem& system, std::string name, std::string id)
    : system_(&system), name_(std::move(name)), id_(std::move(id)) {}

InputActionMap::~InputActionMap() = default;

// Empty identifiers match nothing, not even each other; otherwise two entries without an id would
// pass for the same one. "{}" counts as empty too, since the braces are stripped first.
bool InputActionMap::SameId(std::string_view a, std::string_view b) {
    a = StripBraces(a);
    b = StripBraces(b);
    return !a.empty() && EqualsIgnoreCase(a, b);
}

std::vector<InputAction*> InputActionMap::actions() const {
    std::vector<InputAction*> list;
    list.reserve(actions_.size());
    for (const auto& action : actions_) list.push_back(action.get());
    return list;
}

// The action receives this map as its parent. It lives behind a unique_ptr, so the returned
// reference survives later additions.
InputAction& InputActionMap::AddAction(InputAction::Definition definition) {
    actions_.push_back(
        std::unique_ptr<InputAction>(new InputAction(*system_, this, std::move(definition))));
    return *actions_.back();
}

InputAction* InputActionMap::FindAction(std::string_view nameOrId, bool throwIfNotFound) const {
    for (const auto& action : actions_) {
        if (EqualsIgnoreCase(action->name(), nameOrId) || SameId(action->id(), nameOrId))
            return action.get();
    }
    if (throwIfNotFound) {
        throw std::out_of_range("no action '" + std::string(nameOrId) + "' in map '" + name_ + "'");
    }
    return nullptr;
}

void InputActionMap::Enable() {
    for (const auto& action : actions_) action->Enable();
}

void InputActionMap::Disable() {
    for (const auto& action : actions_) action->Disable();
}

// True as soon as one action is enabled, so a partly enabled map counts as enabled and an empty
// one does not.
bool InputActionMap::enabled() const {
    for (const auto& action : actions_) {
        if (action->enabled()) return true;
    }
    return false;
}

std::vector<InputBinding> InputActionMap::bindings() const {
    std::vector<InputBinding> list;
    for (const auto& action : actions_)
        list.insert(list.end(), action->bindings().begin(), action->bindings().end());
    return list;
}

void InputActionMap::RemoveAllBindingOverrides() {
    for (const auto& action : actions_) action->RemoveAllBindingOverrides();
}

void InputActionMap::SetBindingMask(std::optional<InputBinding> mask) {
    bindingMask_ = std::move(mask);
    FiltersChanged();
}

void InputActionMap::SetDevices(std::optional<std::vector<int>> deviceIds) {
    devices_ = std::move(deviceIds);
    FiltersChanged();
}

void InputActionMap::FiltersChanged() {
    for (const auto& action : actions_) action->BindingsChanged();
}

}  // namespace Engine
