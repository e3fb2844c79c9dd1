#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Rgba.h"

namespace Engine {

// The named colours of the art. Colours are written "#rrggbb" or "#rrggbbaa", or as the name of
// another palette entry; either may end in "@alpha" ("glow@0.4") to scale the alpha.
class Palette {
public:
    // Reads {"colors": {"name": "#rrggbb", ...}}; throws std::runtime_error on a bad file or
    // colour. With a `variant` set, that file of the same folder is read next and its colours
    // replace the first file's (its entries may name the first file's colours).
    static Palette Load(const std::filesystem::path& file);
    // A file name such as "palette_colourblind.json", or empty for the plain palette.
    static inline std::string variant;

    void Set(const std::string& name, Rgba color) { colors_[name] = color; }
    std::optional<Rgba> Find(std::string_view name) const;
    Rgba Get(std::string_view name, Rgba fallback = {}) const {
        return Find(name).value_or(fallback);
    }
    // Any colour text of the forms above; nullopt when it names nothing or is malformed.
    std::optional<Rgba> Parse(std::string_view text) const;
    const std::map<std::string, Rgba, std::less<>>& colors() const { return colors_; }

private:
    void Read(const std::filesystem::path& file);

    std::map<std::string, Rgba, std::less<>> colors_;
};

}  // namespace Engine
