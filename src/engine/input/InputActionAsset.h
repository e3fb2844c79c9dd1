#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputActionMap.h"
#include "engine/input/InputBinding.h"
#include "engine/input/InputControlScheme.h"

namespace Engine {

class InputSystem;

// A set of action maps and control schemes, usually read from the JSON text of an action asset:
//
//   { "name": "...",
//     "maps": [ { "name", "id",
//                 "actions":  [ { "name", "type", "id", "expectedControlType", "processors",
//                                 "interactions", "initialStateCheck" } ],
//                 "bindings": [ { "name", "id", "path", "interactions", "processors", "groups",
//                                 "action", "isComposite", "isPartOfComposite" } ] } ],
//     "controlSchemes": [ { "name", "bindingGroup",
//                           "devices": [ { "devicePath", "isOptional", "isOR" } ] } ] }
//
// A binding joins the action it names (by name or identifier); a composite's parts follow it.
class InputActionAsset {
public:
    explicit InputActionAsset(InputSystem& system, std::string name = "");
    ~InputActionAsset();
    InputActionAsset(const InputActionAsset&) = delete;
    InputActionAsset& operator=(const InputActionAsset&) = delete;

    // Throws std::runtime_error when the text is not an action asset.
    static std::unique_ptr<InputActionAsset> FromJson(InputSystem& system, std::string_view json);
    static std::unique_ptr<InputActionAsset> LoadFromFile(InputSystem& system,
                                                          const std::string& path);

    const std::string& name() const { return name_; }

    std::vector<InputActionMap*> actionMaps() const;
    InputActionMap& AddActionMap(std::string name, std::string id = "");
    // By name (case ignored) or identifier; nullptr or std::out_of_range.
    InputActionMap* FindActionMap(std::string_view nameOrId, bool throwIfNotFound = false) const;
    // "Map/Action", an action's name (the first map that has it) or its identifier.
    InputAction* FindAction(std::string_view nameOrId, bool throwIfNotFound = false) const;
    bool Contains(const InputAction* action) const;
    // Every action, map after map.
    std::vector<InputAction*> actions() const;

    const std::vector<InputControlScheme>& controlSchemes() const { return controlSchemes_; }
    void AddControlScheme(InputControlScheme scheme) {
        controlSchemes_.push_back(std::move(scheme));
    }
    // The index of the scheme called `name` (case ignored), or -1.
    int FindControlSchemeIndex(std::string_view name) const;

    // Every binding of every action, map after map.
    std::vector<InputBinding> bindings() const;
    // The first binding the mask lets through: its index within its action, which is stored in
    // `action`; -1 (and nullptr) when there is none.
    int FindBinding(const InputBinding& mask, InputAction*& action) const;

    void Enable();
    void Disable();
    bool enabled() const;
    void RemoveAllBindingOverrides();

    const std::optional<InputBinding>& bindingMask() const { return bindingMask_; }
    void SetBindingMask(std::optional<InputBinding> mask);
    const std::optional<std::vector<int>>& devices() const { return devices_; }
    void SetDevices(std::optional<std::vector<int>> deviceIds);

private:
    void FiltersChanged();

    InputSystem* system_;
    std::string name_;
    std::vector<std::unique_ptr<InputActionMap>> maps_;
    std::vector<InputControlScheme> controlSchemes_;
    std::optional<InputBinding> bindingMask_;
    std::optional<std::vector<int>> devices_;
};

}  // namespace Engine
