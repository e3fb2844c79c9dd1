#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputAction.h"
#include "engine/input/InputBinding.h"

namespace Engine {

class InputActionAsset;
class InputSystem;

// A named set of actions, enabled and disabled together. Owns its actions.
class InputActionMap {
public:
    InputActionMap(InputSystem& system, std::string name, std::string id = "");
    ~InputActionMap();
    InputActionMap(const InputActionMap&) = delete;
    InputActionMap& operator=(const InputActionMap&) = delete;

    const std::string& name() const { return name_; }
    // The map's fixed identifier, by which code tells maps apart.
    const std::string& id() const { return id_; }
    // The asset the map belongs to, or nullptr.
    InputActionAsset* asset() const { return asset_; }

    // Actions in their order.
    std::vector<InputAction*> actions() const;
    InputAction& AddAction(InputAction::Definition definition);
    // By name (case ignored) or identifier (braces optional); nullptr or std::out_of_range.
    InputAction* FindAction(std::string_view nameOrId, bool throwIfNotFound = false) const;

    void Enable();
    void Disable();
    // Whether any of its actions is enabled.
    bool enabled() const;

    // Every action's bindings, action after action.
    std::vector<InputBinding> bindings() const;
    void RemoveAllBindingOverrides();

    const std::optional<InputBinding>& bindingMask() const { return bindingMask_; }
    void SetBindingMask(std::optional<InputBinding> mask);
    const std::optional<std::vector<int>>& devices() const { return devices_; }
    void SetDevices(std::optional<std::vector<int>> deviceIds);

    // Identifiers compare without case and with or without surrounding braces.
    static bool SameId(std::string_view a, std::string_view b);

private:
    friend class InputActionAsset;

    // Masks or devices changed: every action resolves again.
    void FiltersChanged();

    InputSystem* system_;
    InputActionAsset* asset_ = nullptr;
    std::string name_;
    std::string id_;
    std::vector<std::unique_ptr<InputAction>> actions_;
    std::optional<InputBinding> bindingMask_;
    std::optional<std::vector<int>> devices_;
};

}  // namespace Engine
