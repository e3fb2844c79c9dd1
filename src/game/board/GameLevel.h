#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Vec2.h"

namespace Zentrel {

// One level: where the two characters start, the piece of every cell as text, the move budget and
// whether the right character moves against the input. A level file holds exactly these fields.
struct GameLevel {
    std::vector<Engine::Vec2> characterPositions{{0, 0}, {0, 0}};
    std::string entityData;
    int moveCount = 5;
    bool reversed = false;

    // Reads a level from JSON; on failure answers none and sets error to a message naming the
    // source and the field.
    static std::optional<GameLevel> FromJson(const nlohmann::json& j, const std::string& source,
                                             std::string& error);
    static std::optional<GameLevel> Load(const std::filesystem::path& file, std::string& error);
    nlohmann::json ToJson() const;
};

}  // namespace Zentrel
