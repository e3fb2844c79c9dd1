#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// One binding of an action: a control path (or, for a composite, the composite's kind such as
// "2DVector"), the processors and interactions written on it, and the binding groups (control
// schemes) it belongs to, separated by ';'. The parts of a composite follow it in the action's
// binding list, each named for its part ("up", "down", "left", "right").
struct InputBinding {
    std::string id;
    std::string name;
    std::string path;
    std::string interactions;
    std::string processors;
    std::string groups;
    std::string action;
    bool isComposite = false;
    bool isPartOfComposite = false;
    // Replaces `path` while set; applied and removed through the action.
    std::optional<std::string> overridePath;

    const std::string& effectivePath() const { return overridePath ? *overridePath : path; }
    // Whether `group` is one of this binding's groups (case ignored).
    bool HasGroup(std::string_view group) const;

    // A binding used as a filter ("mask"): it lets through the bindings that share one of its
    // groups and, when it has a path, have that effective path.
    static InputBinding MaskByGroup(std::string_view group);
    bool Matches(const InputBinding& binding) const;
};

}  // namespace Engine
