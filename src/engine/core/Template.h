#pragma once

#include <functional>
#include <string>

namespace Engine {

class GameObject;

// A piece template: a named factory that configures a fresh object (components, children,
// design-time values). Scene::Instantiate creates the object, runs the factory, then wakes it.
struct Template {
    std::string name;
    std::function<void(GameObject&)> build;

    explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace Engine
