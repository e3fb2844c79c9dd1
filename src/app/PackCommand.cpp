/*
 * Checks a level pack or builds one from level files, with the result given as an exit code. Check
 * loads the pack and the game's content, then runs the level checks on each level in a temporary
 * data folder and prints a table. Make gathers the levels in memory, reads its own text back as a
 * pack and writes the file only when nothing in it is refused.
 */
#include "app/PackCommand.h"

#include <filesystem>
#include <ostream>

#include "app/CheckLevelsCommand.h"
#include "app/LevelSource.h"
#include "engine/prefs/DurableFile.h"
#include "game/board/LevelPack.h"
#include "game/flow/GameContent.h"

namespace Zentrel::App {

namespace {

int Check(const std::string& file, std::ostream& out, std::ostream& err) {
    std::string error;
    std::optional<LevelPack> pack = LevelPack::Load(file, error);
    if (!pack) {
        err << "zentrel pack check: " << error << "\n";
        return 2;
    }
    GameContent content;
    try {
        content.Load(GameContent::DefaultAssetDir());
    } catch (const std::exception& e) {
        err << "zentrel pack check: " << e.what() << "\n";
        return 2;
    }
    out << "\"" << pack->title << "\" by " << pack->author << ", " << pack->levels.size()
        << " level(s)\n";
    int failures = 0;
    // A pack can load and still carry refused entries; each one counts as a failure, so the exit
    // code is 1 even when the listed levels pass.
    for (const std::string& why : pack->refused) {
        out << "FAIL: " << why << "\n";
        ++failures;
    }
    const std::filesystem::path dataDir = LevelSource::FreshDataFolder("zentrel-pack-check");
    out << CheckLevelsCommand::TableHead();
    for (std::size_t i = 0; i < pack->levels.size(); ++i) {
        const GameLevel& level = pack->levels[i];
        std::optional<std::string> solution;
        // An empty text stands for no designer's solution and is passed on as none, not as a
        // solution without moves.
        if (!level.designerSolution.empty()) solution = level.designerSolution;
        const int n = static_cast<int>(i + 1);
        const CheckLevelsCommand::LevelCheck check = CheckLevelsCommand::CheckLevel(
            content, level, CheckLevelsCommand::LevelRules::Numbered(n), solution, dataDir);
        out << check.Line(n, level.moveCount) << "\n";
        // A level counts once however many problems it has: one refused entry and one level with
        // three problems give "2 check(s) failed".
        if (!check.problems.empty()) ++failures;
    }
    std::error_code ec;
    // The form with an error code does not throw, so a folder that cannot be removed leaves the
    // verdict as it is.
    std::filesystem::remove_all(dataDir, ec);
    out << (failures ? std::to_string(failures) + " check(s) failed\n" : "all levels pass\n");
    return failures ? 1 : 0;
}

// Title, author and output path are read without a test, so the command line must have set all
// three.
int Make(const CommandLine& cl, std::ostream& out, std::ostream& err) {
    LevelPack pack;
    pack.title = *cl.title;
    pack.author = *cl.author;
    for (const std::string& file : cl.packFiles) {
        std::string error;
        std::optional<GameLevel> level = GameLevel::Load(file, error);
        if (!level) {
            err << "zentrel pack make: " << error << "\n";
            return 2;
        }
        pack.levels.push_back(std::move(*level));
    }
    // What the game would refuse is not written: the pack is read back from its own text first.
    std::string error;
    const std::string text = pack.Text();
    const std::optional<LevelPack> back = LevelPack::Parse(text, *cl.out, error);
    if (!back || !back->refused.empty()) {
        err << "zentrel pack make: " << (back ? back->refused.front() : error) << "\n";
        return 2;
    }
    // Writes the very text that was parsed above, so what was checked is what lands in the file.
    if (!Engine::DurableFile::Write(*cl.out, text, error)) {
        err << "zentrel pack make: " << error << "\n";
        return 2;
    }
    out << *cl.out << ": \"" << pack.title << "\" by " << pack.author << ", " << pack.levels.size()
        << " level(s)\n";
    return 0;
}

}  // namespace

int PackCommand::Run(const CommandLine& cl, std::ostream& out, std::ostream& err) {
    // Check takes the first file, so the list must not be empty; other actions go to Make.
    if (cl.packAction == "check") return Check(cl.packFiles.front(), out, err);
    return Make(cl, out, err);
}

}  // namespace Zentrel::App
