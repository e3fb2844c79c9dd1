#pragma once

namespace Zentrel {

// The editor's tool held down now.
enum class InteractionMode : int { None = 0, Draw = 1, Erase = 2 };

}  // namespace Zentrel
