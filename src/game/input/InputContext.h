#pragma once

namespace Zentrel {

// Which part of the game the input serves: the board, or the open main menu.
enum class InputContext { GameContext, UIContext };

// The current context; only the main menu switches it.
struct InputContextState {
    static inline InputContext current = InputContext::GameContext;
};

}  // namespace Zentrel
