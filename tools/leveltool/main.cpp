// leveltool: draws, checks and searches the shipped levels.
//
//   leveltool build DESIGNS OUTDIR    writes levelNN.json, solutions.json and README.md from the
//                                     designs file; exits with 1 when a level breaks a rule
//   leveltool table DESIGNS [N...]    the analysis table, nothing written
//   leveltool show DESIGNS N          one level's drawing, analysis and solution
//   leveltool check LEVELDIR          analyses the level files themselves and replays
//                                     solutions.json through the solver's rules
//   leveltool import FILE.json        prints a level file as a design block
//   leveltool search [OPTIONS]        looks for levels; see Usage()
//
// The budget of a level is never drawn: it is the fewest hearts that solve it, found here.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "Analysis.h"
#include "Design.h"
#include "Search.h"
#include "solver/TurnRules.h"

namespace fs = std::filesystem;
using namespace LevelTool;

namespace {

// Returns 2, the code main also gives for an exception, while 1 means that levels have problems or
// are absent.
int Usage() {
    std::cerr
        << "usage: leveltool build DESIGNS OUTDIR\n"
           "       leveltool table DESIGNS [N...]\n"
           "       leveltool show DESIGNS N\n"
           "       leveltool check LEVELDIR\n"
           "       leveltool import FILE.json\n"
           "       leveltool search [--number N] [--reversed] [--uses TAG,...] [--walls GLYPHS]\n"
           "                        [--symmetry none|copy|mirror|turn] [--inner-mirror]\n"
           "                        [--count CLASS=MIN-MAX[,MIN-MAX]] [--length MIN-MAX]\n"
           "                        [--max-budget B] [--filter F] [--min-half N]\n"
           "                        [--difficulty MIN-MAX] [--iterations N] [--threads N]\n"
           "                        [--avoid SOLUTIONS-FILE]\n"
           "                        [--restarts N] [--keep N] [--seed S]\n"
           "                        [--from DESIGNS:N [--frozen]]\n"
           "  CLASS is one of # X t + O J E (walls, locks, triggers, extra moves, portals,\n"
           "  jumpers, triangles); a count is per half, left then right.\n";
    return 2;
}

// Only the figures go through the fixed buffer; the problems are appended to a std::string, so
// their length is not limited. When both marks apply, A for alike halves wins over S for a spiral.
std::string Line(const Design& d, const Report& r) {
    char text[200];
    std::snprintf(text, sizeof text,
                  "%3d  %s %d  %2d  %6llu  %7.4f  %2d/%4.2f  %2d/%4.2f  %3d  %4d  %4d  %s  ",
                  d.number, d.reversed ? "R" : " ", r.budget, r.shortest,
                  static_cast<unsigned long long>(r.count), r.randomShare, r.halves[0].shortest,
                  r.Filter(0), r.halves[1].shortest, r.Filter(1), r.pieces, r.positions, r.deadEnds,
                  r.alikeHalves ? "A"
                  : r.spiral    ? "S"
                                : " ");
    std::string line = text;
    if (r.problems.empty()) return line + "ok";
    for (size_t i = 0; i < r.problems.size(); ++i) line += (i ? "; " : "") + r.problems[i];
    return line;
}

// Names the columns in the order in which Line prints them, so the two must change together.
const char* kHeader =
    "  #    B   L   count    share  left     right   pcs   pos  dead     result\n";

void PrintCandidate(const Design& design, const Report& report, double score, std::ostream& out) {
    out << "; score " << score << ": " << Line(design, report) << "\n; solution "
        << report.SolutionTokens() << "\n";
    design.Write(out);
    out << "\n";
}

// Takes the values by copy because it sorts them. For 2, 4, 10 and 20 it gives 7, the mean of the
// middle two; no values give 0.
double Median(std::vector<int> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

// What the whole set must hold besides each level on its own: no solution or half shared by
// two levels, few levels with alike halves, most solutions unique, and a difficulty that grows
// block by block to the end. Answers the problems, in words.
std::vector<std::string> SetProblems(const std::vector<Design>& designs,
                                     const std::vector<Report>& reports, std::ostream& out) {
    // The two lists run in parallel: reports[i] must belong to designs[i]. Build turns the
    // returned problems into its exit code.
    std::vector<std::string> problems;
    std::map<std::string, int> solutions;
    std::map<std::string, int> halves;
    int alike = 0;
    int unique = 0;
    std::map<int, std::vector<int>> blocks;
    for (size_t i = 0; i < designs.size(); ++i) {
        const int n = designs[i].number;
        const Report& r = reports[i];
        if (r.alikeHalves) ++alike;
        if (r.count == 1) ++unique;
        // Levels 21 to 30 fall into block 2 and level 31 opens block 3, because 1 is taken off
        // before the division.
        blocks[(n - 1) / 10].push_back(r.Difficulty());
        // emplace leaves an existing entry alone, so the first level with a solution stays its
        // owner: if 4, 9 and 12 share one, the problems name 4 and 9, then 4 and 12.
        if (auto [it, fresh] = solutions.emplace(r.SolutionTokens(), n); !fresh) {
            problems.push_back("levels " + std::to_string(it->second) + " and " +
                               std::to_string(n) + " share their solution");
        }
        for (int h = 0; h < 2; ++h) {
            // Left and right halves go into one map, so a left half also matches another level's
            // right half. Equal halves inside one level are not reported here.
            if (auto [it, fresh] = halves.emplace(r.halfShapes[h], n); !fresh && it->second != n) {
                problems.push_back("levels " + std::to_string(it->second) + " and " +
                                   std::to_string(n) + " share a half");
            }
        }
    }
    out << unique << " levels with a unique shortest solution, " << alike << " with alike halves\n";
    // The two limits are set for a full set of 90, so a smaller selection made by Table is not
    // held to them.
    if (designs.size() == 90) {
        if (unique < 80) problems.push_back("fewer than 80 levels have a unique shortest solution");
        if (alike > 10) problems.push_back("more than 10 levels have alike halves");
    }
    out << "median dead ends per block of ten:";
    for (const auto& [block, values] : blocks) out << " " << Median(values);
    out << "\n";
    // Compares levels 31 to 40 with 21 to 30 first, and 81 to 90 with 71 to 80 last; the first
    // twenty are not compared. The loop stops at the first block that is absent, and its count
    // checks keep operator[] from adding empty blocks to the map.
    for (int block = 3; block < 9 && blocks.count(block) && blocks.count(block - 1); ++block) {
        if (Median(blocks[block]) < Median(blocks[block - 1])) {
            problems.push_back("levels " + std::to_string(block * 10 + 1) + " to " +
                               std::to_string(block * 10 + 10) + " are easier than the ten before");
        }
    }
    if (blocks.count(2) && blocks.count(8) && Median(blocks[8]) < 3 * Median(blocks[2])) {
        problems.push_back("levels 81 to 90 are not three times as hard as levels 21 to 30");
    }
    for (const std::string& p : problems) out << "set: " << p << "\n";
    return problems;
}

// The std::string temporaries behind c_str() live until the snprintf call is over, so they can be
// passed straight in. The whole line, idea included, must fit into the 400-byte buffer, as
// snprintf cuts what goes beyond it.
std::string ReadmeLine(const Design& design, const Report& report) {
    char text[400];
    // A share of 0.004 reads as 1 in 250; a share of 0 is shown as 1 in 0 instead of dividing by
    // zero.
    const double oneIn = report.randomShare > 0 ? 1.0 / report.randomShare : 0.0;
    std::snprintf(text, sizeof text,
                  "%02d  %s — %d move%s (budget %d%s), %s, %d dead ends in %d positions, random "
                  "play 1 in %.0f\n",
                  design.number, design.idea.c_str(), report.shortest,
                  report.shortest == 1 ? "" : "s", report.budget,
                  report.extras ? (", " + std::to_string(report.extras) + " extra").c_str() : "",
                  report.count == 1
                      ? "unique"
                      : (std::to_string(report.count) + " shortest solutions").c_str(),
                  report.deadEnds, report.positions, oneIn);
    return text;
}

// Reads the whole designs file before it writes, so a mistake in it throws and leaves the folder
// as it was. After that each level is written even when it has problems; those only show in the
// table and in the exit code. outDir has to exist, because std::ofstream creates no folders.
int Build(const std::string& designsPath, const fs::path& outDir) {
    const DesignFile file = DesignFile::Read(designsPath);
    std::ostringstream readme;
    std::ostringstream solutions;
    int failures = 0;
    std::vector<Report> reports;
    std::cout << kHeader;
    for (const Design& design : file.designs) {
        const Report report = Analysis::Analyse(design);
        reports.push_back(report);
        std::cout << Line(design, report) << "\n";
        if (!report.problems.empty()) ++failures;
        char name[32];
        // Check looks for the same name: level 7 is level07.json here, while its key in
        // solutions.json is plain 7.
        std::snprintf(name, sizeof name, "level%02d.json", design.number);
        // The move count in the file is the budget the analysis found, which Check later compares
        // with its own result.
        std::ofstream(outDir / name) << design.LevelJson(report.budget).dump() << "\n";
        readme << ReadmeLine(design, report);
        // The comma goes in front of each entry but the first, since JSON allows none after the
        // last.
        solutions << (solutions.tellp() > 0 ? ",\n" : "") << "  \"" << design.number << "\": \""
                  << report.SolutionTokens() << "\"";
    }
    const auto setProblems = SetProblems(file.designs, reports, std::cout);
    std::ofstream(outDir / "solutions.json") << "{\n" << solutions.str() << "\n}\n";
    std::ofstream out(outDir / "README.md");
    for (const std::string& line : file.intro) out << line << "\n";
    out << "\n```\n" << readme.str() << "```\n";
    std::cout << file.designs.size() << " levels written, " << failures << " with problems\n";
    return failures || !setProblems.empty() ? 1 : 0;
}

// An empty list of numbers shows the whole file. The exit code stays 0 whatever the table says;
// Build and Check are the ones that fail.
int Table(const std::string& designsPath, const std::vector<int>& only) {
    const DesignFile file = DesignFile::Read(designsPath);
    std::cout << kHeader;
    std::vector<Design> shown;
    std::vector<Report> reports;
    for (const Design& design : file.designs) {
        if (!only.empty() && std::find(only.begin(), only.end(), design.number) == only.end()) {
            continue;
        }
        shown.push_back(design);
        reports.push_back(Analysis::Analyse(design));
        // std::endl flushes, so each row shows as soon as its level is analysed.
        std::cout << Line(design, reports.back()) << std::endl;
    }
    SetProblems(shown, reports, std::cout);
    return 0;
}

int Show(const std::string& designsPath, int number) {
    for (const Design& design : DesignFile::Read(designsPath).designs) {
        if (design.number != number) continue;
        const Report report = Analysis::Analyse(design);
        // Scored with the default options, so the figure can differ from the one a search with its
        // own options printed for this level.
        PrintCandidate(design, report, Search::Score(report, SearchOptions{}), std::cout);
        return 0;
    }
    std::cerr << "no level " << number << "\n";
    return 1;
}

nlohmann::json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file.string() + ": cannot be read");
    return nlohmann::json::parse(in);
}

// Holds two stored facts against a new analysis of each level file: the move count and the
// recorded solution.
int Check(const fs::path& dir) {
    const nlohmann::json solutions = ReadJson(dir / "solutions.json");
    int failures = 0;
    std::cout << kHeader;
    for (int n = 1;; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "level%02d.json", n);
        // The first number without a file ends the loop, so a gap at 13 hides level 14 and up.
        if (!fs::exists(dir / name)) break;
        const nlohmann::json level = ReadJson(dir / name);
        Design design = Design::FromLevelJson(level);
        design.number = n;
        Report report = Analysis::Quick(design);
        const int moveCount = level.at("moveCount").get<int>();
        if (moveCount != report.budget)
            report.problems.push_back("the budget is not the fewest hearts");
        const std::string key = std::to_string(n);
        if (!solutions.contains(key)) {
            report.problems.push_back("no recorded solution");
        } else {
            std::vector<Zentrel::Solver::Direction> inputs;
            std::stringstream tokens(solutions[key].get<std::string>());
            for (std::string token; std::getline(tokens, token, ',');) {
                // A token that is no direction is left out, which shortens the list and so can
                // fail the length test below.
                if (auto d = Zentrel::Solver::ParseDirection(token)) inputs.push_back(*d);
            }
            auto model = Zentrel::Solver::LevelModel::Parse(design.Input(moveCount));
            const auto result = Zentrel::Solver::TurnRules::Play(*model, inputs);
            // Solving is not enough: with a shortest length of 4, a working solution of 5 turns is
            // reported too.
            if (result.outcome != Zentrel::Solver::TurnOutcome::Solved ||
                static_cast<int>(inputs.size()) != report.shortest) {
                report.problems.push_back("the recorded solution is not a shortest one");
            }
        }
        std::cout << Line(design, report) << "\n";
        if (!report.problems.empty()) ++failures;
    }
    std::cout << failures << " level(s) with problems\n";
    return failures ? 1 : 0;
}

int Import(const fs::path& file) {
    Design design = Design::FromLevelJson(ReadJson(file));
    design.Write(std::cout);
    return 0;
}

// "2-4" gives 2 and 4, a lone "3" gives 3 and 3. The first dash splits, so a negative number
// leaves std::stoi an empty text and it throws.
std::pair<int, int> Range(const std::string& text) {
    const auto dash = text.find('-');
    if (dash == std::string::npos) return {std::stoi(text), std::stoi(text)};
    return {std::stoi(text.substr(0, dash)), std::stoi(text.substr(dash + 1))};
}

std::vector<std::string> Split(const std::string& text, char by) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, by);) parts.push_back(part);
    return parts;
}

// Options are applied from left to right, so a later one overrides an earlier one. An unknown
// option prints the usage and nothing is searched.
int SearchCommand(const std::vector<std::string>& args) {
    SearchOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i on to the value, and the loop's own step then passes it.
        auto value = [&]() -> std::string {
            if (i + 1 >= args.size()) throw std::runtime_error(a + " needs a value");
            return args[++i];
        };
        if (a == "--number") {
            o.number = std::stoi(value());
        } else if (a == "--reversed") {
            o.reversed = true;
        } else if (a == "--uses") {
            o.uses = Split(value(), ',');
        } else if (a == "--walls") {
            o.walls = value();
        } else if (a == "--symmetry") {
            const std::string s = value();
            o.symmetry = s == "copy"     ? Symmetry::Copy
                         : s == "mirror" ? Symmetry::Mirror
                         : s == "turn"   ? Symmetry::Turn
                                         : Symmetry::None;
        } else if (a == "--inner-mirror") {
            o.innerMirror = true;
        } else if (a == "--count") {
            const std::string option = value();
            const int cls = SearchOptions::ClassIndex(option.at(0));
            // The size test leaves at least one character after the '=', so Split yields a first
            // part for halves[0].
            if (cls < 0 || option.size() < 3 || option[1] != '=')
                throw std::runtime_error("bad " + option);
            const auto halves = Split(option.substr(2), ',');
            // "J=0-2,1" allows up to two jumpers on the left and asks for exactly one on the
            // right; with a single range both halves get it.
            o.counts[static_cast<size_t>(cls)][0] = Range(halves[0]);
            o.counts[static_cast<size_t>(cls)][1] =
                Range(halves.size() > 1 ? halves[1] : halves[0]);
        } else if (a == "--length") {
            std::tie(o.minLength, o.maxLength) = Range(value());
        } else if (a == "--max-budget") {
            o.maxBudget = std::stoi(value());
        } else if (a == "--filter") {
            o.filterTarget = std::stod(value());
        } else if (a == "--min-half") {
            o.minHalf = std::stoi(value());
        } else if (a == "--difficulty") {
            std::tie(o.minDifficulty, o.maxDifficulty) = Range(value());
        } else if (a == "--avoid") {
            // Each line has to be a whole solution in the form of SolutionTokens, because Score
            // looks for an exact match.
            std::ifstream in(value());
            for (std::string line; std::getline(in, line);)
                if (!line.empty()) o.avoid.insert(line);
        } else if (a == "--threads") {
            o.threads = std::stoi(value());
        } else if (a == "--iterations") {
            o.iterations = std::stoi(value());
        } else if (a == "--restarts") {
            o.restarts = std::stoi(value());
        } else if (a == "--keep") {
            o.keep = std::stoi(value());
        } else if (a == "--seed") {
            o.seed = std::stoull(value());
        } else if (a == "--from") {
            const std::string option = value();
            // The last colon splits, so the path may hold colons of its own.
            const auto colon = option.rfind(':');
            const int n = std::stoi(option.substr(colon + 1));
            for (const Design& d : DesignFile::Read(option.substr(0, colon)).designs) {
                if (d.number == n) o.from = d;
            }
            if (!o.from) throw std::runtime_error("no level " + std::to_string(n));
            // Number and reversal are taken from the design, so a --number given before --from is
            // lost. Tags given earlier are kept.
            o.reversed = o.from->reversed;
            o.number = n;
            if (o.uses.empty()) o.uses = o.from->uses;
        } else if (a == "--frozen") {
            o.frozen = true;
        } else {
            return Usage();
        }
    }
    for (const Candidate& c : Search::Run(o))
        PrintCandidate(c.design, c.report, c.score, std::cout);
    return 0;
}

}  // namespace

// Each command but search and table needs its exact number of arguments; with any other number it
// falls through to the usage at the end. Exceptions, such as std::stoi failing on a word, end here
// with code 2.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return Usage();
    try {
        const std::string command = args[0];
        if (command == "build" && args.size() == 3) return Build(args[1], args[2]);
        if (command == "table" && args.size() >= 2) {
            std::vector<int> only;
            for (size_t i = 2; i < args.size(); ++i) only.push_back(std::stoi(args[i]));
            return Table(args[1], only);
        }
        if (command == "show" && args.size() == 3) return Show(args[1], std::stoi(args[2]));
        if (command == "check" && args.size() == 2) return Check(args[1]);
        if (command == "import" && args.size() == 2) return Import(args[1]);
        if (command == "search") return SearchCommand({args.begin() + 1, args.end()});
    } catch (const std::exception& e) {
        std::cerr << "leveltool: " << e.what() << "\n";
        return 2;
    }
    return Usage();
}
