/*
 * Reads the assets the game scene is built from into one GameContent. Load goes in order of
 * dependence: the sounds and the rules' timing come first because the catalogue is built from
 * both, then the tuning files, the solution lengths and the levels. Catalogue and tuning errors
 * end the load with an exception, while a bad solutions file or level only leaves zeros or an
 * empty slot. Shipped wraps one such load for the whole process.
 */
#include "game/flow/GameContent.h"

#include <cstdio>
#include <cstdlib>

#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/AssetDir.h"
#include "engine/core/AssetError.h"
#include "engine/render/Palette.h"
#include "game/board/PieceCatalogue.h"
#include "game/utils/TuningReader.h"

namespace Zentrel {

std::filesystem::path GameContent::DefaultAssetDir() {
    return Engine::AssetDir::Root();
}

const GameContent& GameContent::Shipped() {
    // A function-local static is filled on the first call, and other threads calling meanwhile
    // wait for it. If Load throws, nothing is kept and the next call tries again.
    static const GameContent content = [] {
        GameContent c;
        c.Load(DefaultAssetDir());
        return c;
    }();
    return content;
}

std::filesystem::path GameContent::LevelFile(const std::filesystem::path& assets, int level) {
    char name[32];
    // Level numbers are padded to two digits: 7 gives "level07.json", 90 gives "level90.json".
    std::snprintf(name, sizeof name, "level%02d.json", level);
    return assets / "levels" / name;
}

SceneTuning SceneTuning::Load(const std::filesystem::path& file,
                              const std::filesystem::path& paletteFile) {
    const Engine::Palette palette = Engine::Palette::Load(paletteFile);
    std::ifstream in(file);
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (!in || j.is_discarded() || !j.is_object())
        throw std::runtime_error(file.string() + ": cannot be read as JSON");
    SceneTuning t;
    // A colour is a palette name or [r, g, b, a]; a field of the wrong kind is named.
    const TuningReader r(j, palette, file.string());
    r.Get("cameraSize", t.cameraSize);
    r.Get("cameraColor", t.cameraColor);
    r.Get("backgroundColor", t.backgroundColor);
    r.Get("effectChannels", t.effectChannels);
    r.Get("heartRowY", t.heartRowY);
    r.Get("restartFillTime", t.restartFillTime);
    r.Get("undoBackRotation", t.undoBackRotation);
    r.Get("topBarGap", t.topBarGap);
    r.Get("topBarMargin", t.topBarMargin);
    r.Get("buttonSize", t.buttonSize);
    r.Get("buttonFillSize", t.buttonFillSize);
    r.Get("undoButtonPosition", t.undoButtonPosition);
    r.Get("restartButtonPosition", t.restartButtonPosition);
    r.Get("buttonNormalColor", t.buttonNormalColor);
    r.Get("buttonHoverColor", t.buttonHoverColor);
    r.Get("buttonDisabledColor", t.buttonDisabledColor);
    // The menu's parser is not given the file's path, so the path is added to its errors here.
    try {
        if (j.contains("menu")) t.menu = MenuTuning::Parse(j["menu"], palette);
    } catch (const std::exception& e) {
        throw std::runtime_error(file.string() + ": " + e.what());
    }
    return t;
}

std::vector<int> GameContent::LoadShortestMoves(const std::filesystem::path& file, int levelCount) {
    std::vector<int> lengths(static_cast<size_t>(levelCount), 0);
    std::ifstream in(file);
    nlohmann::json j = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    if (!j.is_object()) return lengths;
    for (int n = 1; n <= levelCount; ++n) {
        auto it = j.find(std::to_string(n));
        if (it == j.end() || !it->is_string()) continue;
        const std::string inputs = it->get<std::string>();
        if (inputs.empty()) continue;
        // Moves are counted by their commas plus one: "right,up" has one comma and gives 2. An
        // empty text was skipped above, as it would count as 1.
        int count = 1;
        for (char c : inputs) count += c == ',';
        lengths[static_cast<size_t>(n - 1)] = count;
    }
    return lengths;
}

void GameContent::Load(const std::filesystem::path& assets) {
    using Engine::AssetError;
    assetDir = assets;
    const std::filesystem::path palette = assets / "art" / "palette.json";
    sounds.Load(assets / "audio");
    // The rules' timing (the slide, the jumper's charge, the triangle's step) is read as the
    // solver reads it: one reader, strict, whose messages name the file and the value.
    Solver::RulesTiming timing;
    try {
        // The one timing read here feeds both the character settings and the catalogue, so the
        // characters and the pieces work from the same values.
        timing = Solver::RulesTiming::Load(assets);
    } catch (const std::exception& e) {
        throw AssetError(e.what());
    }
    characterSettings = CharacterSettings::From(timing);
    const std::filesystem::path catalogueFile = assets / "catalogue.json";
    catalogue = AssetError::Named(catalogueFile, [&] {
        return PieceCatalogue::Load(catalogueFile, sounds, palette, timing);
    });
    const std::filesystem::path sceneFile = assets / "tuning" / "scene.json";
    scene = AssetError::Named(sceneFile, [&] { return SceneTuning::Load(sceneFile, palette); });
    const std::filesystem::path aidsFile = assets / "tuning" / "aids.json";
    aids = AssetError::Named(aidsFile, [&] {
        return AidsTuning::Load(
            aidsFile, AssetError::Named(palette, [&] { return Engine::Palette::Load(palette); }));
    });
    const std::filesystem::path endlessFile = assets / "tuning" / "endless.json";
    endless = AssetError::Named(endlessFile, [&] { return EndlessTuning::Load(endlessFile); });
    // The solution lengths are optional: this call gives 0 for what it cannot find and does not
    // stop the load over a missing file.
    shortestMoves = LoadShortestMoves(assets / "levels" / "solutions.json", kLevelCount);
    // Both lists are emptied first, so a second Load replaces the levels instead of adding to
    // them.
    levels.clear();
    levelErrors.clear();
    for (int n = 1; n <= kLevelCount; ++n) {
        std::string error;
        // A level that fails still takes its slot, and its error goes in at the same index. Both
        // lists thus keep level n at n - 1.
        levels.push_back(GameLevel::Load(LevelFile(assets, n), error));
        levelErrors.push_back(error);
    }
}

}  // namespace Zentrel
