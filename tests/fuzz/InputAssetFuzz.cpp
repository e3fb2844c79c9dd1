// The action asset (assets/input/InputMaster.json), read by InputMaster as the input router reads
// it at start-up. An asset either loads, and then takes a round of every kind of device input
// with all its maps enabled, or is refused with an InputAssetError that names the file; any other
// exception would end the game, so it is a finding.

#include <fstream>

#include "engine/input/InputEvent.h"
#include "engine/input/InputSystem.h"
#include "fuzz/FuzzCheck.h"
#include "game/input/InputMaster.h"

using namespace Zentrel;

namespace {

// One of each kind of event the platform layer sends, pressed and released.
void Exercise(Engine::InputSystem& system) {
    using Engine::InputEvent;
    double t = 0;
    auto step = [&](const InputEvent& e) {
        system.QueueEvent(e);
        system.Update(t += 0.05);
    };
    for (Engine::Key key : {Engine::Key::UpArrow, Engine::Key::LeftArrow, Engine::Key::Z,
                            Engine::Key::R, Engine::Key::Escape, Engine::Key::Enter}) {
        step(InputEvent::KeyDown(key));
        system.Update(t += 0.6);  // past a slow tap
        step(InputEvent::KeyUp(key));
    }
    step(InputEvent::MouseMove({100, 100}, {100, 100}));
    step(InputEvent::MouseButtonDown(Engine::MouseButton::Left));
    step(InputEvent::MouseMove({300, 120}, {200, 20}));
    step(InputEvent::MouseButtonUp(Engine::MouseButton::Left));
    step(InputEvent::MouseScroll({0, 1}));
    step(InputEvent::GamepadAdded(3, Engine::GamepadInfo{"Pad"}));
    step(InputEvent::GamepadButtonDown(3, Engine::GamepadButton::South));
    step(InputEvent::GamepadAxisMotion(3, Engine::GamepadAxis::LeftX, 1.0f));
    step(InputEvent::GamepadAxisMotion(3, Engine::GamepadAxis::LeftX, 0.0f));
    step(InputEvent::GamepadButtonUp(3, Engine::GamepadButton::South));
    step(InputEvent::GamepadRemoved(3));
    step(InputEvent::TouchDown(0, {50, 50}));
    step(InputEvent::TouchMove(0, {250, 60}));
    step(InputEvent::TouchUp(0, {250, 60}));
    step(InputEvent::FocusLost());
    step(InputEvent::FocusGained());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = Fuzz::ScratchFolder() / "InputMaster.json";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    Engine::InputSystem system;
    try {
        InputMaster master(system, file.string());
        master.Enable();
        Exercise(system);
        master.Disable();
        master.Dispose();
    } catch (const InputAssetError& e) {
        FUZZ_CHECK(std::string(e.what()).find(file.string()) != std::string::npos,
                   std::string("a refused asset's message does not name the file: ") + e.what());
    }
    return 0;
}
