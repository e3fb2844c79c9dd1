#pragma once

#include <string>
#include <vector>

namespace Engine {

// A control scheme: a name, the binding group its bindings carry, and the devices it needs.
struct InputControlScheme {
    struct DeviceRequirement {
        std::string controlPath;  // e.g. "<Keyboard>"
        bool isOptional = false;
        bool isOR = false;
    };

    std::string name;
    std::string bindingGroup;
    std::vector<DeviceRequirement> deviceRequirements;
};

}  // namespace Engine
