#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Vec2.h"

namespace Zentrel {

// One level: where the two characters start, the piece of every cell as text, the move budget and
// whether the right character moves against the input. A level file holds these fields, and may
// hold the designer's solution, which readers that do not know it pass over.
struct GameLevel {
    // What a level file may hold. A level's text is 16 x 8 tokens of a few characters each, so
    // anything far larger is refused before it is read; a move budget beyond these bounds, or a
    // character far off the board, is no level.
    static constexpr std::size_t kMaxFileSize = 64 * 1024;
    static constexpr std::size_t kMaxEntityDataSize = 16 * 1024;
    static constexpr std::size_t kMaxCharacterPositions = 16;
    static constexpr int kMaxMoveCount = 1000;
    static constexpr double kMaxCoordinate = 1000.0;
    static constexpr std::size_t kMaxSolutionMoves = 1000;

    std::vector<Engine::Vec2> characterPositions{{0, 0}, {0, 0}};
    std::string entityData;
    int moveCount = 5;
    bool reversed = false;
    // The inputs with which the level's maker solved it, "up,right,..."; empty when none. It
    // belongs to this board only: the editor drops it when the board changes.
    std::string designerSolution;

    // Whether two levels hold the same board, budget and direction rule (their solutions aside).
    bool SameBoard(const GameLevel& other) const;
    // The moves of a solution's text ("up,right,..."), or none when it holds a word that is no
    // direction or more than maxMoves moves.
    static std::optional<std::vector<Engine::Vec2>> MovesOf(
        const std::string& solution, std::size_t maxMoves = kMaxSolutionMoves);
    static std::string SolutionOf(const std::vector<Engine::Vec2>& moves);

    // Reads a level from JSON; on failure answers none and sets error to a message naming the
    // source and the field.
    static std::optional<GameLevel> FromJson(const nlohmann::json& j, const std::string& source,
                                             std::string& error);
    static std::optional<GameLevel> Load(const std::filesystem::path& file, std::string& error);
    nlohmann::json ToJson() const;
};

}  // namespace Zentrel
