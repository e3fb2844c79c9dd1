#pragma once

namespace Engine {

// When a tween is stepped.
enum class UpdateType {
    Normal,  // once a frame, after the routines
    Fixed,   // on every fixed step, before the trigger contacts: what the physics sees is where
             // the tween stood at that step's time, whatever the frame rate
};

}  // namespace Engine
