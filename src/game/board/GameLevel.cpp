/*
 * Reads a level from JSON and writes it back, and converts a solution between comma-separated
 * words and unit steps. Load fetches and parses the file, then passes the JSON to FromJson, which
 * checks one field after another and gives up at the first bad one. Every failure on that path
 * returns an empty optional and leaves one message, starting with the source's name, in the
 * caller's error string.
 */
#include "game/board/GameLevel.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/prefs/RegularFile.h"

namespace Zentrel {

namespace {

// The stream's default precision keeps six significant digits, so 1234567 becomes 1.23457e+06.
// That suits messages but would lose detail in saved data.
std::string Number(double v) {
    std::ostringstream text;
    text << v;
    return text.str();
}

bool Fail(std::string& error, const std::string& source, const std::string& what) {
    error = source + ": " + what;
    return false;
}

}  // namespace

std::optional<GameLevel> GameLevel::FromJson(const nlohmann::json& j, const std::string& source,
                                             std::string& error) {
    if (!j.is_object()) {
        Fail(error, source, "a level must be a JSON object");
        return std::nullopt;
    }
    // The pointer leads into j and is good only while j lives. On null the message is already set,
    // so callers just return.
    auto field = [&](const char* name) -> const nlohmann::json* {
        auto it = j.find(name);
        if (it == j.end()) {
            Fail(error, source, std::string("missing field \"") + name + "\"");
            return nullptr;
        }
        return &*it;
    };
    GameLevel level;
    const nlohmann::json* positions = field("characterPositions");
    if (!positions) return std::nullopt;
    if (!positions->is_array()) {
        Fail(error, source, "field \"characterPositions\" must be an array of {\"x\",\"y\"}");
        return std::nullopt;
    }
    // Refused before any entry is converted. This is an upper bound only: an empty list or a
    // single position passes.
    if (positions->size() > kMaxCharacterPositions) {
        Fail(error, source,
             "field \"characterPositions\" holds " + std::to_string(positions->size()) +
                 " positions; a level has two");
        return std::nullopt;
    }
    // Drops whatever a default-built level holds, so the list ends up with just the positions
    // given, in their order.
    level.characterPositions.clear();
    for (const auto& p : *positions) {
        // The order of these tests matters: p is const, and operator[] on a const JSON object must
        // not be asked for a key that is absent, so contains() has to come first.
        if (!p.is_object() || !p.contains("x") || !p.contains("y") || !p["x"].is_number() ||
            !p["y"].is_number()) {
            Fail(error, source, "field \"characterPositions\" must hold objects with numbers x, y");
            return std::nullopt;
        }
        const double x = p["x"].get<double>();
        const double y = p["y"].get<double>();
        // A position far off the board cannot stand for any cell; beyond float's range it would
        // not even be a number the board can turn into a cell.
        if (!std::isfinite(x) || !std::isfinite(y) || std::abs(x) > kMaxCoordinate ||
            std::abs(y) > kMaxCoordinate) {
            Fail(error, source,
                 "a character position (" + Number(x) + ", " + Number(y) +
                     ") is too far off the board; each coordinate must lie within -" +
                     Number(kMaxCoordinate) + " to " + Number(kMaxCoordinate));
            return std::nullopt;
        }
        // The narrowing to float waits until the range check has passed. Fractions are kept, not
        // rounded to a cell.
        level.characterPositions.push_back({static_cast<float>(x), static_cast<float>(y)});
    }
    const nlohmann::json* data = field("entityData");
    if (!data) return std::nullopt;
    if (!data->is_string()) {
        Fail(error, source, "field \"entityData\" must be a string");
        return std::nullopt;
    }
    level.entityData = data->get<std::string>();
    // size() counts bytes, so a non-ASCII character weighs more than one. The tokens themselves
    // are not examined here.
    if (level.entityData.size() > kMaxEntityDataSize) {
        Fail(error, source,
             "field \"entityData\" is " + std::to_string(level.entityData.size()) +
                 " characters long; a level's text of 16 x 8 tokens is far shorter");
        return std::nullopt;
    }
    const nlohmann::json* moves = field("moveCount");
    if (!moves) return std::nullopt;
    // A number written as 12.0 is stored as floating point and is refused too.
    if (!moves->is_number_integer()) {
        Fail(error, source, "field \"moveCount\" must be an integer");
        return std::nullopt;
    }
    // The range is tested at 64 bits, in the signedness the library stored, before the narrowing
    // to int below. Narrowed first, 4294967297 would turn into 1 and look like a valid budget.
    const bool inRange =
        moves->is_number_unsigned()
            ? moves->get<std::uint64_t>() <= static_cast<std::uint64_t>(kMaxMoveCount)
            : moves->get<std::int64_t>() >= 0 && moves->get<std::int64_t>() <= kMaxMoveCount;
    if (!inRange) {
        Fail(error, source,
             "field \"moveCount\" is " + moves->dump() + "; a move budget is 0 to " +
                 std::to_string(kMaxMoveCount));
        return std::nullopt;
    }
    level.moveCount = moves->get<int>();
    const nlohmann::json* reversed = field("reversed");
    if (!reversed) return std::nullopt;
    if (!reversed->is_boolean()) {
        Fail(error, source, "field \"reversed\" must be true or false");
        return std::nullopt;
    }
    level.reversed = reversed->get<bool>();
    // The only optional field; when it is absent the level keeps its default.
    if (auto it = j.find("designerSolution"); it != j.end()) {
        if (!it->is_string()) {
            Fail(error, source, "field \"designerSolution\" must be a string of moves");
            return std::nullopt;
        }
        level.designerSolution = it->get<std::string>();
        // Six is the longest word, "right", plus its comma, so longer text cannot be valid and is
        // refused before it is split. MovesOf serves only as a check here. An empty string passes,
        // because its result is an empty list, not an empty optional.
        if (level.designerSolution.size() > kMaxSolutionMoves * 6 ||
            !MovesOf(level.designerSolution)) {
            Fail(error, source,
                 "field \"designerSolution\" must list at most " +
                     std::to_string(kMaxSolutionMoves) +
                     " moves up, down, left or right, separated by commas");
            return std::nullopt;
        }
    }
    return level;
}

// designerSolution is left out on purpose of the comparison: levels that differ only in it count
// as the same board. The order of the character positions does matter.
bool GameLevel::SameBoard(const GameLevel& other) const {
    return characterPositions == other.characterPositions && entityData == other.entityData &&
           moveCount == other.moveCount && reversed == other.reversed;
}

// Words must match exactly: "Up", " up" and the empty word after a trailing comma all make the
// whole text invalid. "up,left" gives (0, 1) and then (-1, 0).
std::optional<std::vector<Engine::Vec2>> GameLevel::MovesOf(const std::string& solution,
                                                            std::size_t maxMoves) {
    std::vector<Engine::Vec2> moves;
    if (solution.empty()) return moves;
    std::size_t at = 0;
    for (;;) {
        const std::size_t comma = solution.find(',', at);
        // For the last word comma is npos, and the huge count that results makes substr run to the
        // end of the text.
        const std::string word = solution.substr(at, comma - at);
        if (word == "up")
            moves.push_back({0, 1});
        else if (word == "down")
            moves.push_back({0, -1});
        else if (word == "left")
            moves.push_back({-1, 0});
        else if (word == "right")
            moves.push_back({1, 0});
        else
            return std::nullopt;
        // Tested after the push, so exactly maxMoves moves are accepted and one more is refused.
        if (moves.size() > maxMoves) return std::nullopt;
        if (comma == std::string::npos) return moves;
        at = comma + 1;
    }
}

std::string GameLevel::SolutionOf(const std::vector<Engine::Vec2>& moves) {
    std::string text;
    for (Engine::Vec2 m : moves) {
        // Vertical movement is decided first, and x counts only when y is within half a unit of
        // zero. Unit steps from MovesOf therefore turn back into the same words.
        const char* word = m.y > 0.5f ? "up" : m.y < -0.5f ? "down" : m.x < 0 ? "left" : "right";
        text += std::string(text.empty() ? "" : ",") + word;
    }
    return text;
}

std::optional<GameLevel> GameLevel::Load(const std::filesystem::path& file, std::string& error) {
    // A regular file only, and never past the limit: a FIFO given as a level must not hang the
    // start, and a link is not followed.
    Engine::RegularFile::Result read = Engine::RegularFile::Read(file, kMaxFileSize);
    // Tested ahead of the general failure so that the message can name the limit.
    if (read.status == Engine::RegularFile::Status::TooLarge) {
        error = file.string() + ": larger than " + std::to_string(kMaxFileSize / 1024) +
                " KiB; a level file holds one board of 16 x 8 tokens";
        return std::nullopt;
    }
    if (!read.ok()) {
        error = file.string() + ": " + read.problem;
        return std::nullopt;
    }
    const std::string& text = read.text;
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // The library's text names the place, as in "number overflow parsing '1e400'".
        std::string why = e.what();
        // Cuts the library's bracketed exception tag, up to and including "] ". Text without such
        // a tag is kept whole.
        if (const auto at = why.find("] "); at != std::string::npos) why.erase(0, at + 2);
        error = file.string() + ": not valid JSON (" + why + ")";
        return std::nullopt;
    }
    // Runs outside the try block, so FromJson has to test each value's type before it calls get.
    return FromJson(j, file.string(), error);
}

nlohmann::json GameLevel::ToJson() const {
    nlohmann::json positions = nlohmann::json::array();
    // The inner braces form two key-value pairs, which the library turns into an object with x and
    // y.
    for (auto p : characterPositions) positions.push_back({{"x", p.x}, {"y", p.y}});
    nlohmann::json j{{"characterPositions", positions},
                     {"entityData", entityData},
                     {"moveCount", moveCount},
                     {"reversed", reversed}};
    // Left out when empty, which FromJson accepts.
    if (!designerSolution.empty()) j["designerSolution"] = designerSolution;
    return j;
}

}  // namespace Zentrel
