#pragma once

#include <string>
#include <string_view>

namespace Zentrel {

// The device prompt of an action as words, for a line of text: what the player presses for it
// with the device used last, as that action is bound now ("Z", "Tab", "East button").
class InputPromptText {
public:
    InputPromptText() = delete;

    // For an action named "Map/Action"; empty on touch and the mouse, which press the buttons
    // themselves, and when the action has no binding for the device.
    static std::string Of(std::string_view action);
};

}  // namespace Zentrel
