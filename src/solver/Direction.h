#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Zentrel::Solver {

// One input of a turn. The order is the order in which the search tries them.
enum class Direction : std::uint8_t { Up, Down, Left, Right };

inline constexpr std::array<Direction, 4> kAllDirections{Direction::Up, Direction::Down,
                                                         Direction::Left, Direction::Right};

// The token of a direction in reports and tables: "up", "down", "left" or "right".
std::string_view DirectionToken(Direction direction);

// The tokens of a sequence of directions joined by commas, "up,left,...": the spelling of a
// solution in play tokens.
std::string DirectionTokens(const std::vector<Direction>& directions);

// Reads a token written by DirectionToken; none for anything else.
std::optional<Direction> ParseDirection(std::string_view token);

// The way the right character goes in a reversed level.
Direction Opposite(Direction direction);

// A quarter turn counter-clockwise, the way pieces are turned by their rotation digit.
Direction TurnLeft(Direction direction);

// The unit step of a direction on the board: x grows to the right, y upward.
int DeltaX(Direction direction);
int DeltaY(Direction direction);

}  // namespace Zentrel::Solver
