#pragma once

#include <functional>
#include <memory>

namespace Engine {
class InputAction;
class InputSystem;
}  // namespace Engine

namespace Zentrel {

// "Press any key": a stand-alone action that hears every key, every pad button and stick, the
// mouse buttons and a touch, and calls back once per press. It lives outside the action asset
// because the splash needs it before the asset is read, and because "any" is not a binding a
// player would change.
class AnyInput {
public:
    AnyInput(Engine::InputSystem& system, std::function<void()> onPress);
    ~AnyInput();
    AnyInput(const AnyInput&) = delete;
    AnyInput& operator=(const AnyInput&) = delete;

private:
    std::unique_ptr<Engine::InputAction> action_;
};

}  // namespace Zentrel
