/*
 * Writes a batch of generated levels to a folder and prints a table row for each one kept. A seed
 * passes through generation, JSON, the checks and the file in that order, so a level that fails a
 * check leaves no file. A seed that fails is reported and skipped, and the rest of the batch still
 * runs.
 */
#include "app/GenerateCommand.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include <nlohmann/json.hpp>

#include "app/CheckLevelsCommand.h"
#include "app/LevelGenerator.h"
#include "app/LevelSource.h"
#include "game/flow/GameContent.h"

namespace Zentrel::App {

int GenerateCommand::Run(const CommandLine& cl, std::ostream& out, std::ostream& err) {
    // The caller must have set a difficulty that ParseBand accepts, since both optionals are read
    // without a test.
    const Band band = *LevelGenerator::ParseBand(*cl.difficulty);
    const std::filesystem::path folder = cl.out ? *cl.out : ".";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // The error code above is ignored because this test decides: a folder that already existed
    // passes too.
    if (!std::filesystem::is_directory(folder)) {
        err << "zentrel generate: cannot make the folder " << folder.string() << "\n";
        return 2;
    }
    GameContent content;
    std::optional<LevelGenerator> generator;
    try {
        content.Load(GameContent::DefaultAssetDir());
        generator.emplace(GeneratorTuning::Load(content.assetDir));
    } catch (const std::exception& e) {
        err << "zentrel generate: " << e.what() << "\n";
        return 2;
    }
    const std::filesystem::path dataDir = LevelSource::FreshDataFolder("zentrel-generate");
    const std::uint64_t first = cl.seed.value_or(1);
    int failures = 0;
    out << "seed  shortest  hearts  counter  detours  trap  hearts-only  random-share  attempt  "
           "file\n";
    for (int k = 0; k < cl.count; ++k) {
        // First seed 5 with a count of 3 gives the seeds 5, 6 and 7.
        const std::uint64_t seed = first + static_cast<std::uint64_t>(k);
        const auto made = generator->Generate(seed, band);
        if (!made) {
            err << "zentrel generate: seed " << seed << " gave no level within its attempts\n";
            ++failures;
            continue;
        }
        const nlohmann::json file = made->ToJson();
        const auto problems =
            CheckLevelsCommand::GeneratedProblems(content, *generator, file, dataDir);
        if (!problems.empty()) {
            err << "zentrel generate: seed " << seed << " fails a check: " << problems.front()
                << "\n";
            ++failures;
            continue;
        }
        const std::string name =
            std::string(LevelGenerator::BandName(band)) + "-" + std::to_string(seed) + ".json";
        std::ofstream(folder / name) << file.dump() << "\n";
        const auto& f = made->figures;
        char line[200];
        std::snprintf(line, sizeof line, "%llu  %8d  %6d  %7d  %7d  %4s  %11s  %12.4f  %7d  ",
                      static_cast<unsigned long long>(seed), f.shortest, made->level.moveCount,
                      f.counterIntuitive, f.detours, f.trap ? "yes" : "-",
                      f.heartCountingOnly ? "yes" : "-", f.randomShare, made->attempt);
        out << line << name << "\n";
    }
    std::filesystem::remove_all(dataDir, ec);
    // Exit status 1 means at least one seed gave no file; 2 is kept for a setup that failed before
    // the first seed.
    return failures ? 1 : 0;
}

}  // namespace Zentrel::App
