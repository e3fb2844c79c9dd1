#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "Recipe.h"

namespace Sfxgen {

// One note or chord of a sequence, in beats from the sequence's start.
struct NoteEvent {
    double beat = 0.0;
    double beats = 1.0;
    std::vector<double> frequencies;  // empty for a rest
    double velocity = 1.0;
};

// Turns a JSON recipe into the recipes of its clips: instruments are filled into the layers and
// sequences that use them, sequences become one voice per note, variants become one recipe each.
// Instruments come from the recipe itself or from the shared palette (palette.json beside the
// recipes), the recipe's own winning when both name one.
// Every mistake in a recipe is thrown as std::runtime_error naming where it is; unknown keys are
// mistakes too, so that a misspelt field never goes silently unheard.
class RecipeReader {
public:
    // The file of shared instruments in a folder of recipes; it is not a recipe itself.
    static constexpr const char* kPaletteFile = "palette.json";

    // Reads the palette's instruments; a missing file gives none.
    static nlohmann::json ReadPalette(const std::filesystem::path& folder);

    // Reads a recipe file; clips are named after the file unless its variants name them.
    static std::vector<Recipe> ReadFile(const std::filesystem::path& path,
                                        const nlohmann::json& palette);

    // Reads a parsed recipe; stem names the clip when there are no variants.
    static std::vector<Recipe> Read(const nlohmann::json& document, const std::string& stem,
                                    const nlohmann::json& palette);

    // Frequency of a note name such as "A4" (440 Hz), "F#3" or "Bb5".
    static double NoteFrequency(std::string_view name);

    // Parses the compact note notation: "D5:1 F#5:0.5@0.7 r:1 D3+A3:4", with "|" as a bar line.
    static std::vector<NoteEvent> ParseNotes(std::string_view text);
};

}  // namespace Sfxgen
