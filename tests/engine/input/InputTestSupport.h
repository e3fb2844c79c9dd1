#pragma once

#include <string>
#include <vector>

#include "engine/input/InputAction.h"
#include "engine/input/InputSystem.h"

namespace InputTest {

// Notes every notification of the actions it watches, in order.
struct Recorder {
    struct Note {
        Engine::InputActionPhase phase;
        Engine::Vec2 value;
        std::string control;
    };

    std::vector<Note> notes;

    void Watch(Engine::InputAction& action) {
        for (Engine::ActionEvent* event : {&action.started, &action.performed, &action.canceled}) {
            event->Add([this](const Engine::CallbackContext& context) {
                notes.push_back(
                    {context.phase(), context.ReadValue<Engine::Vec2>(), context.controlPath()});
            });
        }
    }
    int Count(Engine::InputActionPhase phase) const {
        int count = 0;
        for (const Note& note : notes) count += note.phase == phase ? 1 : 0;
        return count;
    }
    int started() const { return Count(Engine::InputActionPhase::Started); }
    int performed() const { return Count(Engine::InputActionPhase::Performed); }
    int canceled() const { return Count(Engine::InputActionPhase::Canceled); }
};

// An input system stepped frame by frame at 60 frames per second.
struct Frames {
    Engine::InputSystem input;
    double now = 0.0;

    // Queues the events and runs one update at the current time, then advances the clock.
    template <class... Events>
    void Step(const Events&... events) {
        (input.QueueEvent(events), ...);
        input.Update(now);
        now += 1.0 / 60.0;
    }
    // Runs one update exactly at `time`.
    template <class... Events>
    void At(double time, const Events&... events) {
        now = time;
        Step(events...);
    }
};

}  // namespace InputTest
