#pragma once

#include <memory>
#include <string>

namespace Engine {

// A sound clip: its name, file and length. The window backend attaches the decoded sound.
struct AudioClip {
    std::string name;
    std::string path;
    float length = 0.0f;  // seconds at pitch 1
    std::shared_ptr<void> backendData;
};

}  // namespace Engine
