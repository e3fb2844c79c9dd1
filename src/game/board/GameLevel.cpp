#include "game/board/GameLevel.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace Zentrel {

namespace {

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
    level.characterPositions.clear();
    for (const auto& p : *positions) {
        if (!p.is_object() || !p.contains("x") || !p.contains("y") || !p["x"].is_number() ||
            !p["y"].is_number()) {
            Fail(error, source, "field \"characterPositions\" must hold objects with numbers x, y");
            return std::nullopt;
        }
        level.characterPositions.push_back({p["x"].get<float>(), p["y"].get<float>()});
    }
    const nlohmann::json* data = field("entityData");
    if (!data) return std::nullopt;
    if (!data->is_string()) {
        Fail(error, source, "field \"entityData\" must be a string");
        return std::nullopt;
    }
    level.entityData = data->get<std::string>();
    const nlohmann::json* moves = field("moveCount");
    if (!moves) return std::nullopt;
    if (!moves->is_number_integer()) {
        Fail(error, source, "field \"moveCount\" must be an integer");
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
    return level;
}

std::optional<GameLevel> GameLevel::Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
    if (j.is_discarded()) {
        error = file.string() + ": not valid JSON";
        return std::nullopt;
    }
    return FromJson(j, file.string(), error);
}

nlohmann::json GameLevel::ToJson() const {
    nlohmann::json positions = nlohmann::json::array();
    for (auto p : characterPositions) positions.push_back({{"x", p.x}, {"y", p.y}});
    return {{"characterPositions", positions},
            {"entityData", entityData},
            {"moveCount", moveCount},
            {"reversed", reversed}};
}

}  // namespace Zentrel
