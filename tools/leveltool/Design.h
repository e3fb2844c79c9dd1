#pragma once

#include <array>
#include <iosfwd>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Glyphs.h"
#include "solver/LevelModel.h"

namespace LevelTool {

// One level as it is drawn in the designs file: its pieces, where the characters start, whether
// it is reversed, and the words that go with it (the idea for the README, the pieces it teaches).
class Design {
public:
    static constexpr int kWidth = Zentrel::Solver::LevelModel::kWidth;
    static constexpr int kHeight = Zentrel::Solver::LevelModel::kHeight;

    int number = 0;
    std::string idea;
    bool reversed = false;
    // Tags of what the level is about (corner, pipe, portal, ...); checked by Analysis.
    std::vector<std::string> uses;
    // Cells numbered y * 16 + x, (0, 0) at the bottom left, as in the solver.
    std::array<Token, kWidth * kHeight> cells{};
    // The start cells of the left and the right character.
    std::array<int, 2> characterCells{-1, -1};

    Token& At(int x, int y) { return cells[y * kWidth + x]; }
    const Token& At(int x, int y) const { return cells[y * kWidth + x]; }

    // The level text: 8 rows of 16 comma-terminated tokens, top row first.
    std::string EntityData() const;
    Zentrel::Solver::LevelInput Input(int moveCount) const;
    // The level file: exactly the four fields of a level.
    nlohmann::json LevelJson(int moveCount) const;
    // The drawing, top row first, with a gap between the halves.
    std::vector<std::string> Picture() const;
    // The block that the designs file holds for this level.
    void Write(std::ostream& out) const;

    // Reads a level file back into a drawing (the words stay empty); throws on a broken file.
    static Design FromLevelJson(const nlohmann::json& level);
};

// The designs file: an intro for the README, then one block per level.
struct DesignFile {
    std::vector<std::string> intro;
    std::vector<Design> designs;

    // Throws std::runtime_error naming the line of the first mistake.
    static DesignFile Read(const std::string& path);
    static DesignFile Parse(std::istream& in, const std::string& source);
};

}  // namespace LevelTool
