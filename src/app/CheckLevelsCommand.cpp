/*
 * Checks levels against the solver and the game, prints a line for each, and exits with 0 for a
 * pass, 1 for a failure and 2 when the content or the folder cannot be used. Run loads the content
 * once, then takes one of three paths: the numbered levels, a folder of generated files, or the
 * exhaustive comparison in worker processes. The first two meet in CheckLevel, which models the
 * level, hands the solver's report to CheckModel and replays the recorded solution. Problems
 * travel as a list of sentences, and an empty list is a pass. Replays share one data folder,
 * emptied before each; every worker takes its own.
 */
#include "app/CheckLevelsCommand.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/GameSearch.h"
#include "app/LevelGenerator.h"
#include "app/LevelMeasures.h"
#include "app/LevelSource.h"
#include "app/SolveCommand.h"
#include "engine/prefs/RegularFile.h"
#include "game/flow/LevelManager.h"
#include "headless/HeadlessGame.h"
#include "headless/PlayToken.h"
#include "solver/LevelFigures.h"
#include "solver/LevelLimits.h"
#include "solver/LevelSetFigures.h"
#include "solver/LevelSolver.h"

namespace Zentrel::App {

namespace {

// Plays the recorded tokens on the level in the game and answers whether it was solved.
bool SolvesInTheGame(const GameContent& content, const GameLevel& level, const std::string& tokens,
                     const std::filesystem::path& dataDir) {
    // The whole string is parsed before a game is built, so one bad token fails the solution
    // without any of it being played.
    std::vector<PlayToken> inputs;
    std::string error;
    if (!PlayToken::Parse(tokens, inputs, error)) return false;
    HeadlessGame game(content, dataDir, level);
    for (const PlayToken& t : inputs) {
        game.Apply(t);
        game.Settle();
        // The first solve ends the replay: tokens left over after it are not played and do not
        // count against the solution.
        if (game.solvedCount() > 0) return true;
    }
    return false;
}

// The most turns an attempt can have: the budget and every extra move the level offers. A level
// solved in fewer has a loose budget.
int LargestBudget(const Solver::LevelModel& model) {
    // Each set bit of the mask is one extra move, so a budget of 3 with the mask 0b101 gives 3 + 2
    // = 5.
    return model.MoveCount() + std::popcount(model.ExtraMoveMask());
}

// Reads the raw entity data, so it needs no model. n counts from 1 and is not range checked here;
// a level that failed to load answers false.
bool HasTriangle(const GameContent& content, int n) {
    const auto& level = content.levels[static_cast<size_t>(n - 1)];
    return level && level->entityData.find('E') != std::string::npos;
}

using Solver::LevelLimits;

// One level's line of the exhaustive check: the game's search against the solver's.
std::string CompareLevel(const GameContent& content, int n, const std::filesystem::path& dataDir) {
    std::ostringstream line;
    const auto& level = content.levels[static_cast<size_t>(n - 1)];
    // levelErrors runs parallel to levels, so the same index gives the reason why this one did not
    // load.
    if (!level) return "FAIL: " + content.levelErrors[static_cast<size_t>(n - 1)];
    std::string problem;
    auto model = SolveCommand::Model(*level, problem);
    if (!model) return "FAIL: cannot be modelled: " + problem;
    const Solver::SolveReport solver = Solver::LevelSolver::Analyse(*model);
    GameSearchReport game;
    // An exception becomes this level's result, so the worker goes on to its next number instead
    // of leaving its loop.
    try {
        game = GameSearch::Run(content, *level, dataDir);
    } catch (const std::exception& e) {
        return std::string("FAIL: the game search broke off: ") + e.what();
    }
    // A level the solver cannot solve counts as 0 moves, and the comparison below holds that 0
    // against the game's own figure.
    const int solverShortest = solver.Solvable() ? static_cast<int>(solver.solution.size()) : 0;
    char text[160];
    // The widest values still fit: three ints of 11 characters, three counts of 20 and 10 spaces
    // make 103 of the 160. The casts match %llu whatever type the counts have.
    std::snprintf(text, sizeof text, "%6d  %6d %9llu  %6d %9llu  %6zu  ", level->moveCount,
                  solverShortest, static_cast<unsigned long long>(solver.shortestCount),
                  game.shortest, static_cast<unsigned long long>(game.shortestCount), game.states);
    line << text;
    // The order of the cases matters, as the first that applies is the one reported. Disagreement
    // comes first; past those two cases both searches have the same figures, so the game's stand
    // for both. A budget of 4 with one extra move, solved in 4, then ends as a loose budget, 4 of
    // 5.
    if (solver.Solvable() != game.Solvable())
        line << "FAIL: the solver says " << (solver.Solvable() ? "solvable" : "unsolvable")
             << ", the game " << (game.Solvable() ? "solvable by " + game.solution : "unsolvable");
    else if (solverShortest != game.shortest || solver.shortestCount != game.shortestCount)
        line << "FAIL: the solver and the game differ (the game: " << game.solution << ")";
    else if (!game.Solvable())
        line << "FAIL: unsolvable within its budget";
    else if (game.shortest < LargestBudget(*model))
        line << "FAIL: loose budget, solved in " << game.shortest << " of " << LargestBudget(*model)
             << " moves";
    else
        line << "ok";
    return line.str();
}

// Several levels at once: worker processes take level numbers from one pipe, one at a time, and
// write their lines to a pipe of their own; the game's singletons never meet across processes.
std::map<int, std::string> CompareInWorkers(const GameContent& content, const std::vector<int>& levels,
                                            int workers) {
    // Keyed by level number, because lines arrive in whatever order the workers finish. A number
    // missing from the map means that its worker gave no answer.
    std::map<int, std::string> lines;
    // The queue of level numbers. Nothing reads while it is filled, so all the numbers must fit in
    // the pipe's buffer: 100 levels take 400 bytes.
    int jobs[2];
    if (pipe(jobs) != 0) return lines;
    // Whole numbers of four bytes, written before any worker reads: each read takes one.
    for (int n : levels)
        if (write(jobs[1], &n, sizeof n) != static_cast<ssize_t>(sizeof n)) break;
    // Closed before the first fork so that no worker inherits a write end. With one still open,
    // read would wait on the empty pipe instead of returning 0, and the workers would never stop.
    close(jobs[1]);
    // The parent's side of one child: the process to wait for and the read end of its output pipe,
    // which the parent closes after collecting.
    struct Worker {
        pid_t pid;
        int fd;
    };
    std::vector<Worker> running;
    for (int w = 0; w < workers; ++w) {
        int fds[2];
        // When a pipe or a fork fails, the workers already started share all the numbers. With
        // none started the map stays empty and the caller reports every level as unanswered.
        if (pipe(fds) != 0) break;
        const pid_t pid = fork();
        if (pid < 0) {
            close(fds[0]);
            close(fds[1]);
            break;
        }
        if (pid == 0) {
            close(fds[0]);
            // Taken in the child, not before the fork: a folder taken earlier would be shared, and
            // the first worker to finish would remove it under the others.
            const std::filesystem::path dataDir = LevelSource::FreshDataFolder("zentrel-search");
            // Numbers are pulled one at a time, so a slow level holds up one worker while the rest
            // empty the queue. At its end read returns 0, which ends the loop.
            for (int n = 0; read(jobs[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n);) {
                std::string text =
                    std::to_string(n) + "\t" + CompareLevel(content, n, dataDir) + "\n";
                // write may take part of the text. If it takes 30 of 80 bytes, the next call goes
                // on from byte 30. An error gives up on this line and moves to the next number.
                for (std::size_t done = 0; done < text.size();) {
                    const ssize_t k = write(fds[1], text.data() + done, text.size() - done);
                    if (k <= 0) break;
                    done += static_cast<std::size_t>(k);
                }
            }
            std::error_code ec;
            std::filesystem::remove_all(dataDir, ec);
            close(fds[1]);
            // _exit skips the exit handlers and the stdio flush, so output buffered by the parent
            // before the fork is not written a second time by the child.
            _exit(0);
        }
        // Closed before the next fork, so no later worker holds this write end. Otherwise the read
        // below would not see the end of this pipe until that worker had ended too.
        close(fds[1]);
        running.push_back({pid, fds[0]});
    }
    close(jobs[0]);
    // Workers are read one after another, each to the end of its pipe. A later one whose pipe
    // fills up waits in write until its turn comes.
    for (const Worker& worker : running) {
        std::string all;
        char buffer[4096];
        for (ssize_t k; (k = read(worker.fd, buffer, sizeof buffer)) > 0;)
            all.append(buffer, static_cast<std::size_t>(k));
        close(worker.fd);
        int status = 0;
        // Waiting comes after reading: a worker blocked on a full pipe could not exit, and both
        // sides would hang. The status is not looked at, since a worker that died shows as missing
        // lines.
        waitpid(worker.pid, &status, 0);
        std::istringstream in(all);
        for (std::string text; std::getline(in, text);) {
            // Splits at the first tab, so "12\tok" becomes lines[12] = "ok". The text itself must
            // hold no newline, or its rest would be read as another line.
            const auto tab = text.find('\t');
            if (tab != std::string::npos)
                lines[std::stoi(text.substr(0, tab))] = text.substr(tab + 1);
        }
    }
    return lines;
}

}  // namespace

std::vector<std::string> CheckLevelsCommand::GeneratedProblems(
    const GameContent& content, const LevelGenerator& generator, const nlohmann::json& file,
    const std::filesystem::path& dataDir) {
    std::string error;
    const auto level = GameLevel::FromJson(file, "the generated level", error);
    const nlohmann::json* made =
        file.is_object() && file.contains("generated") ? &file["generated"] : nullptr;
    // A level that does not load is reported alone, before its "generated" part is looked at.
    if (!level) return {error};
    // The types are tested before the values are fetched, because get<std::string>() throws on
    // anything but a string.
    if (!made || !made->is_object() || !made->contains("solution") ||
        !(*made)["solution"].is_string() || !made->contains("difficulty") ||
        !(*made)["difficulty"].is_string())
        return {"no \"generated\" part with its solution and difficulty"};
    const auto band = LevelGenerator::ParseBand((*made)["difficulty"].get<std::string>());
    if (!band) return {"an unknown difficulty"};
    LevelCheck check = CheckLevel(content, *level, LevelRules::Generated(*band),
                                  (*made)["solution"].get<std::string>(), dataDir);
    std::vector<std::string> problems = std::move(check.problems);
    // The checks below compare the figures of a solution, so an unsolvable level stops here with
    // the problems it already has.
    if (!check.figures.Solvable()) return problems;
    if (check.figures.count != 1)
        problems.push_back(std::to_string(check.figures.count) + " shortest solutions, not one");
    if (check.alikeHalves) problems.push_back("alike halves");
    // The band is worked out again from the measured figures, so a file that says "hard" for a
    // level rated medium fails.
    if (generator.Rate(check.figures) != band)
        problems.push_back("its figures do not put it in the band " +
                           std::string(LevelGenerator::BandName(*band)));
    return problems;
}

int CheckLevelsCommand::RunGenerated(const GameContent& content,
                                     const std::filesystem::path& folder, std::ostream& out,
                                     std::ostream& err) {
    std::vector<std::filesystem::path> files;
    // ec covers opening the folder. An error while stepping through it throws instead, and Run
    // turns that into status 2.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    if (ec || files.empty()) {
        err << "zentrel check-levels: no generated level files in " << folder.string() << "\n";
        return 2;
    }
    // Directory order is unspecified; sorting gives the same report order for the same files.
    std::sort(files.begin(), files.end());
    LevelGenerator generator(GeneratorTuning::Load(content.assetDir));
    const std::filesystem::path dataDir = LevelSource::FreshDataFolder("zentrel-check");
    int failures = 0;
    for (const auto& path : files) {
        // A folder given to check may hold anything: a link or a FIFO named like a level is
        // named as such, never followed or waited on.
        const Engine::RegularFile::Result read =
            Engine::RegularFile::Read(path, GameLevel::kMaxFileSize);
        // A file that cannot be read has the reader's message as its one problem. Parsing with
        // exceptions off turns malformed text into a discarded value, so the parser does not break
        // off the run.
        const std::vector<std::string> problems =
            read.ok() ? GeneratedProblems(content, generator,
                                          nlohmann::json::parse(read.text, nullptr, false), dataDir)
                      : std::vector<std::string>{read.problem};
        std::string result;
        for (const std::string& p : problems) result += (result.empty() ? "" : "; ") + p;
        out << path.filename().string() << "  " << (result.empty() ? "ok" : "FAIL: " + result)
            << "\n";
        if (!problems.empty()) ++failures;
    }
    std::filesystem::remove_all(dataDir);
    out << (failures ? std::to_string(failures) + " generated level(s) failed\n"
                     : "all " + std::to_string(files.size()) + " generated levels pass\n");
    return failures ? 1 : 0;
}

int CheckLevelsCommand::RunExhaustive(const CommandLine& cl, const GameContent& content,
                                      std::ostream& out) {
    const long cores = sysconf(_SC_NPROCESSORS_ONLN);
    // Clamped while still a long: sysconf's -1 for an unknown count becomes 1 worker, and 64 cores
    // become 16.
    const int workers = static_cast<int>(std::clamp(cores, 1L, 16L));
    // The sample: every level with a triangle, where timing decides the most, and every ninth
    // of the others.
    auto sampled = [&content](int n) {
        return n % 9 == 1 || !content.levels[static_cast<size_t>(n - 1)] || HasTriangle(content, n);
    };
    // Kept in ascending order for the report, while the copy below is rearranged for the work.
    std::vector<int> levels;
    for (int n = 1; n <= GameContent::kLevelCount; ++n)
        if ((!cl.level || *cl.level == n) && (!cl.sample || sampled(n))) levels.push_back(n);
    // The levels with triangles take longest: they go first, so that no worker ends alone.
    std::vector<int> order = levels;
    // Stable, so both groups keep their order: levels 1 2 3 4 with triangles in 2 and 4 are queued
    // as 2 4 1 3.
    std::stable_partition(order.begin(), order.end(),
                          [&content](int n) { return HasTriangle(content, n); });
    std::map<int, std::string> lines =
        CompareInWorkers(content, order, std::min(workers, static_cast<int>(levels.size())));
    out << "Every input sequence within each budget, played in the game, against the solver.\n";
    out << "level  budget  solver  (count)    game  (count)  states  result\n";
    int failures = 0;
    // Walks the requested levels rather than the answers, so the table is ascending and a level
    // without an answer still gets a failing line.
    for (int n : levels) {
        auto it = lines.find(n);
        const std::string text = it == lines.end() ? "FAIL: the worker gave no answer" : it->second;
        char head[16];
        std::snprintf(head, sizeof head, "%5d  ", n);
        out << head << text << "\n";
        // The word in the text is what marks a failure here, so a new failing result in
        // CompareLevel must contain "FAIL" to be counted.
        if (text.find("FAIL") != std::string::npos) ++failures;
    }
    out << (failures ? std::to_string(failures) + " level(s) failed\n"
                     : "the solver agrees with the game on every level\n");
    return failures ? 1 : 0;
}

// The columns are as wide as the fields in LevelCheck::Line, so a change to one needs the same
// change in the other.
const char* CheckLevelsCommand::TableHead() {
    return "level  budget  shortest  solutions  random-share  dead-ends  own  counter  detours  "
           "trap  hearts  waits  result\n";
}

std::string CheckLevelsCommand::LevelCheck::Line(int n, int budget) const {
    // An unsolvable level shows -1 as its shortest. The two own figures are capped at 99 to keep
    // the column narrow: 5 and 120 print as 5/99.
    char line[240];
    std::snprintf(
        line, sizeof line, "%5d  %6d  %8d  %9llu  %12.4f  %9d  %d/%d  %7d  %7d  %4s  %6s  %5s  ", n,
        budget, figures.Solvable() ? figures.shortest : -1,
        static_cast<unsigned long long>(figures.count), figures.randomShare, figures.deadEnds,
        std::min(figures.ownShortest[0], 99), std::min(figures.ownShortest[1], 99),
        figures.counterIntuitive, figures.detours, figures.trap ? "yes" : "-",
        figures.heartCountingOnly ? "only" : "-", figures.waiting ? "yes" : "-");
    std::string result;
    for (const std::string& p : problems) result += (result.empty() ? "" : "; ") + p;
    return line + (result.empty() ? "ok" : "FAIL: " + result);
}

// With the limits at 10 and 20, level 10 still has the early rule, levels 11 to 20 have neither,
// and level 21 is the first held to random play.
CheckLevelsCommand::LevelRules CheckLevelsCommand::LevelRules::Numbered(int n) {
    LevelRules rules;
    rules.earlyMoves = n <= LevelLimits::kEarlyLevels;
    rules.randomPlay = n > LevelLimits::kRandomLevels;
    return rules;
}

CheckLevelsCommand::LevelRules CheckLevelsCommand::LevelRules::Generated(Band band) {
    LevelRules rules;
    rules.randomPlay = band != Band::Easy;
    return rules;
}

CheckLevelsCommand::LevelCheck CheckLevelsCommand::CheckLevel(
    const GameContent& content, const GameLevel& level, const LevelRules& rules,
    const std::optional<std::string>& solution, const std::filesystem::path& dataDir) {
    std::string problem;
    auto model = SolveCommand::Model(level, problem);
    // The figures keep their defaults here, as there is no model to measure.
    if (!model) {
        LevelCheck check;
        check.problems.push_back("cannot be modelled: " + problem);
        return check;
    }
    LevelCheck check = CheckModel(level, *model, Solver::LevelSolver::Analyse(*model), rules);
    // An unsolvable level is not replayed. A missing solution is no problem at this point; the
    // caller decides whether one is required.
    if (check.figures.Solvable() && solution) {
        // Emptied before each replay so that nothing an earlier level's game saved reaches this
        // one. A folder that does not exist is no error for remove_all.
        std::filesystem::remove_all(dataDir);
        if (!SolvesInTheGame(content, level, *solution, dataDir))
            check.problems.push_back("the recorded solution does not solve it in the game");
    }
    return check;
}

CheckLevelsCommand::LevelCheck CheckLevelsCommand::CheckModel(const GameLevel& level,
                                                              const Solver::LevelModel& model,
                                                              const Solver::SolveReport& report,
                                                              const LevelRules& rules) {
    LevelCheck check;
    Solver::LevelFigures::Figures& figures = check.figures;
    figures = Solver::LevelFigures::Measure(model, report);
    // The remaining checks rest on a shortest solution, so this problem is reported alone. From
    // here on they add up instead, and one level can list several.
    if (!figures.Solvable()) {
        check.problems.push_back("unsolvable within its budget");
        return check;
    }
    check.alikeHalves = LevelMeasures::AlikeHalves(model);
    std::vector<std::string>& problems = check.problems;
    // Tests the starting budget alone; extra moves picked up in play do not count towards the
    // hearts.
    if (level.moveCount > LevelLimits::kMaxHearts)
        problems.push_back("needs more than " + std::to_string(LevelLimits::kMaxHearts) +
                           " hearts");
    if (rules.earlyMoves && figures.shortest > LevelLimits::kEarlyMoves)
        problems.push_back("an early level takes more than " +
                           std::to_string(LevelLimits::kEarlyMoves) + " moves");
    if (figures.shortest < LargestBudget(model))
        problems.push_back("loose budget, solved in " + std::to_string(figures.shortest) + " of " +
                           std::to_string(LargestBudget(model)) + " moves");
    if (!figures.StrictAgrees())
        problems.push_back("a shortest solution needs a triangle's timing (strictly: " +
                           std::to_string(figures.strictShortest) + " moves, " +
                           std::to_string(figures.strictCount) + " solution(s))");
    // A share exactly at the limit passes: at once in 200 tries that is 0.005, and 0.0051 fails.
    if (rules.randomPlay && figures.randomShare > LevelLimits::kRandomShare)
        problems.push_back("random play solves it more than once in " +
                           std::to_string(LevelLimits::kRandomTries) + " tries");
    // All unneeded pieces are joined into one problem, however many there are.
    std::string unneeded;
    for (const std::string& piece : LevelMeasures::UnneededPieces(level, report))
        unneeded += (unneeded.empty() ? "" : ", ") + piece;
    if (!unneeded.empty()) problems.push_back("not needed: " + unneeded);
    return check;
}

int CheckLevelsCommand::Run(const CommandLine& cl, std::ostream& out, std::ostream& err) {
    GameContent content;
    try {
        content.Load(GameContent::DefaultAssetDir());
    } catch (const std::exception& e) {
        err << "zentrel check-levels: " << e.what() << "\n";
        return 2;
    }
    // Tested first, so --exhaustive wins when --generated is given as well.
    if (cl.exhaustive) return RunExhaustive(cl, content, out);
    if (cl.generated) {
        try {
            return RunGenerated(content, *cl.generated, out, err);
        } catch (const std::exception& e) {
            err << "zentrel check-levels: " << e.what() << "\n";
            return 2;
        }
    }
    nlohmann::json solutions;
    {
        std::ifstream in(content.assetDir / "levels" / "solutions.json");
        // A missing or malformed file ends as an empty object, so the run goes on and each
        // solvable level is reported as having no recorded solution.
        solutions = nlohmann::json::parse(in, nullptr, false);
        if (solutions.is_discarded() || !solutions.is_object())
            solutions = nlohmann::json::object();
    }
    const std::filesystem::path dataDir = LevelSource::FreshDataFolder("zentrel-check");
    int failures = 0;
    Solver::LevelSetFigures set;
    out << TableHead();
    for (int n = 1; n <= GameContent::kLevelCount; ++n) {
        if (cl.level && *cl.level != n) continue;
        const auto& level = content.levels[static_cast<size_t>(n - 1)];
        LevelCheck check;
        if (!level) {
            check.problems.push_back(content.levelErrors[static_cast<size_t>(n - 1)]);
        } else {
            // The solutions are keyed by the level number as text, so level 7 is looked up under
            // "7". An entry that is not a string counts as missing.
            const std::string key = std::to_string(n);
            std::optional<std::string> solution;
            if (solutions.contains(key) && solutions[key].is_string())
                solution = solutions[key].get<std::string>();
            check = CheckLevel(content, *level, LevelRules::Numbered(n), solution, dataDir);
            // Levels that are unsolvable, unmodelled or not loaded stay out of the set's figures,
            // having no solution to add.
            if (check.figures.Solvable()) {
                set.Add(n, check.figures, check.alikeHalves, solution.value_or(""));
                // A pack's level may come without its designer's solution; a shipped one may not.
                if (!solution) check.problems.push_back("no recorded solution");
            }
        }
        out << check.Line(n, level ? level->moveCount : 0) << "\n";
        if (!check.problems.empty()) ++failures;
    }
    std::filesystem::remove_all(dataDir);
    // The set as a whole, when the whole set was checked.
    if (!cl.level) {
        // Asked after the loop, once every solvable level has been added. All the set's problems
        // count as one failure: two failing levels and three set problems give "3 check(s)
        // failed".
        const std::vector<std::string> setProblems = set.Problems(out);
        for (const std::string& p : setProblems) out << "FAIL: " << p << "\n";
        if (!setProblems.empty()) ++failures;
    }
    out << (failures ? std::to_string(failures) + " check(s) failed\n" : "all levels pass\n");
    return failures ? 1 : 0;
}

}  // namespace Zentrel::App
