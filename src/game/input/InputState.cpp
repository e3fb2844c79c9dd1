/*
 * Holds the one copy of the shared input state, which starts with touch as the device and a null
 * wrapper and maps.
 */
#include "game/input/InputState.h"

namespace Zentrel {

Engine::Event<Engine::Vec2> InputState::OnMove;
InputDevice InputState::currentInputDevice = InputDevice::Touch;
std::unique_ptr<InputMaster> InputState::controls;
Engine::InputActionMap* InputState::gameplayActionMap = nullptr;
Engine::InputActionMap* InputState::userInterfaceActionMap = nullptr;
Engine::InputActionMap* InputState::sandboxActionMap = nullptr;

}  // namespace Zentrel
