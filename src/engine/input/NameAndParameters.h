#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

// One entry of a processor or interaction list as written in the action asset, e.g.
// "AxisDeadzone(min=0.2,max=0.9)". Lists separate entries by commas outside parentheses.
struct NameAndParameters {
    std::string name;
    std::vector<std::pair<std::string, std::string>> parameters;

    // Parses a whole list; empty entries are skipped.
    static std::vector<NameAndParameters> ParseList(std::string_view text);
    static NameAndParameters Parse(std::string_view text);

    // A parameter read as a number (name case ignored), or nothing when missing or not a number.
    std::optional<float> GetFloat(std::string_view parameter) const;
};

}  // namespace Engine
