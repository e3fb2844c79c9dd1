#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Template.h"
#include "engine/tween/Ease.h"
#include "game/board/LevelEditorFactory.h"
#include "solver/RulesTiming.h"

namespace Zentrel {

class SoundTable;
}  // namespace Zentrel
namespace Engine {
class Palette;
}
namespace Zentrel {

// Builds the piece templates from assets/catalogue.json: each row's sprites, collider, trail,
// particles, sounds and tuning values become a factory that configures a fresh object.
class PieceCatalogue {
public:
    // Throws std::runtime_error with a message naming the file when it cannot be read.
    // What decides when pieces meet (the jumper's charge, the triangle's step and turn, the
    // character's box and the triangle's outline) is the rules' timing, read once for the game
    // and the solver alike, not the row's own.
    static LevelEditorFactory Load(const std::filesystem::path& file, const SoundTable& sounds,
                                   const std::filesystem::path& paletteFile,
                                   const Solver::RulesTiming& timing);

private:
    static Engine::Template BuildTemplate(const nlohmann::json& row, const SoundTable& sounds,
                                          const Engine::Palette& palette,
                                          const Solver::RulesTiming& timing);
};

}  // namespace Zentrel
