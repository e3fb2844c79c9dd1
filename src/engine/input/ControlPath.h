#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Device;

// A binding path: "<Layout>" for every top-level control of a device, "<Layout>/a/b" for one
// control, "*" in place of a name for any control at that level, and "<Keyboard>/#(X)" for the key
// that types X in the current layout. Names are matched without regard to case.
class ControlPath {
public:
    static ControlPath Parse(std::string_view path);

    bool valid() const { return valid_; }
    // Appends the indices of the controls of `device` that this path names.
    void Match(const Device& device, std::vector<int>& controls) const;

private:
    bool valid_ = false;
    std::string layout_;
    std::vector<std::string> segments_;
    char32_t character_ = 0;  // set for "#(X)"
};

}  // namespace Engine
