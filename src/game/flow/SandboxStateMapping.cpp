/*
 * Holds one row of display values for each game mode, built on the first call and shared by
 * reference afterwards.
 */
#include "game/flow/SandboxStateMapping.h"

namespace Zentrel {

const std::map<GameMode, SandboxStateMapping::Values>& SandboxStateMapping::mapping() {
    static const std::map<GameMode, Values> values{
        {GameMode::Game, {0.0f, 1, false, 4.0f}},
        {GameMode::SandboxEdit, {1.87f, 0, true, 4.825f}},
        {GameMode::SandboxPlay, {0.64f, 1, false, 4.25f}},
    };
    return values;
}

}  // namespace Zentrel
