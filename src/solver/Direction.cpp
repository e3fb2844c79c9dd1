/*
 * Converts the four directions to and from their words and works out turns and unit steps case by
 * case, keeping no state. The words live in one switch, which both joining and parsing go through,
 * so a changed spelling reaches writer and reader together.
 */
#include "solver/Direction.h"

namespace Zentrel::Solver {

std::string_view DirectionToken(Direction direction) {
    switch (direction) {
        case Direction::Up:
            return "up";
        case Direction::Down:
            return "down";
        case Direction::Left:
            return "left";
        case Direction::Right:
            return "right";
    }
    // Reached only by a value outside the four enumerators, which a cast could produce.
    return "up";
}

std::string DirectionTokens(const std::vector<Direction>& directions) {
    std::string text;
    for (Direction direction : directions) {
        if (!text.empty()) text += ",";
        text += DirectionToken(direction);
    }
    return text;
}

// The match is exact, so "Up", "u" or an empty token gives none.
std::optional<Direction> ParseDirection(std::string_view token) {
    for (Direction direction : kAllDirections) {
        if (DirectionToken(direction) == token) return direction;
    }
    return std::nullopt;
}

Direction Opposite(Direction direction) {
    switch (direction) {
        case Direction::Up:
            return Direction::Down;
        case Direction::Down:
            return Direction::Up;
        case Direction::Left:
            return Direction::Right;
        case Direction::Right:
            return Direction::Left;
    }
    return direction;
}

// Four calls come back to the start: right, up, left, down, right.
Direction TurnLeft(Direction direction) {
    switch (direction) {
        case Direction::Right:
            return Direction::Up;
        case Direction::Up:
            return Direction::Left;
        case Direction::Left:
            return Direction::Down;
        case Direction::Down:
            return Direction::Right;
    }
    return direction;
}

int DeltaX(Direction direction) {
    return direction == Direction::Right ? 1 : direction == Direction::Left ? -1 : 0;
}

int DeltaY(Direction direction) {
    return direction == Direction::Up ? 1 : direction == Direction::Down ? -1 : 0;
}

}  // namespace Zentrel::Solver
