// leveltool: draws, checks and searches the shipped levels.
//
//   leveltool build DESIGNS OUTDIR    writes levelNN.json, solutions.json and README.md from the
//                                     designs file; exits with 1 when a level breaks a rule
//   leveltool table DESIGNS [N...]    the analysis table, nothing written
//   leveltool show DESIGNS N          one level's drawing, analysis and solution
//   leveltool check LEVELDIR          analyses the level files themselves and replays
//                                     solutions.json through the solver's rules
//   leveltool import FILE.json        prints a level file as a design block
//   leveltool words DESIGNS FROM EXCEPT  every shortest solution of the levels from FROM on
//                                     but EXCEPT, as letters: a file for search --avoid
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
#include "solver/LevelSetFigures.h"
#include "solver/TurnRules.h"

namespace fs = std::filesystem;
using namespace LevelTool;

namespace {

// The text goes to standard error, and the returned 2 is the same exit code main gives for an
// exception. Build, Check and Show answer 1 for a finding, so a script can tell a bad call from a
// bad level.
int Usage() {
    std::cerr
        << "usage: leveltool build DESIGNS OUTDIR\n"
           "       leveltool table DESIGNS [N...]\n"
           "       leveltool show DESIGNS N\n"
           "       leveltool check LEVELDIR\n"
           "       leveltool import FILE.json\n"
           "       leveltool words DESIGNS FROM EXCEPT\n"
           "       leveltool search [--number N] [--reversed] [--uses TAG,...] [--walls GLYPHS]\n"
           "                        [--symmetry none|copy|mirror|turn] [--inner-mirror]\n"
           "                        [--count CLASS=MIN-MAX[,MIN-MAX]] [--length MIN-MAX]\n"
           "                        [--max-budget B] [--filter F] [--min-half N]\n"
           "                        [--difficulty MIN-MAX] [--insight MIN-MAX] [--trap] [--no-waiting]\n"
           "                        [--iterations N] [--threads N]\n"
           "                        [--avoid WORDS-FILE]\n"
           "                        [--restarts N] [--keep N] [--seed S]\n"
           "                        [--from DESIGNS:N [--frozen]]\n"
           "  CLASS is one of # X t + O J E (walls, locks, triggers, extra moves, portals,\n"
           "  jumpers, triangles); a count is per half, left then right. A words file holds\n"
           "  solutions as letters (u d l r), one a line; turned or mirrored ones count too.\n";
    return 2;
}

// One row of the table under kHeader. Where two flags hold at once, the order of the tests picks
// the letter: H hides W, and A hides S.
std::string Line(const Design& d, const Report& r) {
    // snprintf cuts the row at the buffer's end instead of writing past it. The problem texts,
    // whose length has no bound, are therefore added to the std::string afterwards and do not pass
    // through this buffer.
    char text[240];
    std::snprintf(
        text, sizeof text,
        "%3d  %s %d  %2d  %6llu  %7.4f  %2d/%4.2f  %2d/%4.2f  %3d  %4d  %4d  %2d/%d  %s%s  %s  ",
        d.number, d.reversed ? "R" : " ", r.budget, r.shortest,
        static_cast<unsigned long long>(r.count), r.randomShare, r.halves[0].shortest, r.Filter(0),
        r.halves[1].shortest, r.Filter(1), r.pieces, r.figures.positions, r.figures.deadEnds,
        r.figures.counterIntuitive, r.figures.detours, r.figures.trap ? "T" : "-",
        r.figures.heartCountingOnly ? "H"
        : r.figures.waiting         ? "W"
                                    : "-",
        r.alikeHalves ? "A"
        : r.spiral    ? "S"
                      : " ");
    std::string line = text;
    if (r.problems.empty()) return line + "ok";
    // Problems are joined with "; ": the separator goes before each one but the first, so two
    // problems read "a; b".
    for (size_t i = 0; i < r.problems.size(); ++i) line += (i ? "; " : "") + r.problems[i];
    return line;
}

// The titles are spaced by hand to sit over the widths in Line's format string, so a change to
// either needs the same change in the other.
const char* kHeader =
    "  #    B   L   count    share  left     right   pcs   pos  dead  ci/dt  TH     result\n";

// Show and SearchCommand both print through here. The figures come first on lines starting with
// ';', then the design block as Write gives it.
void PrintCandidate(const Design& design, const Report& report, double score, std::ostream& out) {
    out << "; score " << score << ": " << Line(design, report) << "\n; solution "
        << report.SolutionTokens() << "\n";
    design.Write(out);
    out << "\n";
}

// What the whole set must hold besides each level on its own: what the game's level check asks
// (Zentrel::Solver::LevelSetFigures), and no half shared by two levels. Answers the problems,
// in words.
std::vector<std::string> SetProblems(const std::vector<Design>& designs,
                                     const std::vector<Report>& reports, std::ostream& out) {
    Zentrel::Solver::LevelSetFigures set;
    std::vector<std::string> problems;
    // Maps the shape of a half to the number of the level that first had it.
    std::map<std::string, int> halves;
    // reports[i] must belong to designs[i], so a caller has to fill or filter the two vectors
    // together, as Table does.
    for (size_t i = 0; i < designs.size(); ++i) {
        const int n = designs[i].number;
        const Report& r = reports[i];
        set.Add(n, r.figures, r.alikeHalves, r.SolutionTokens());
        for (int h = 0; h < 2; ++h) {
            // emplace leaves an existing entry alone, so the first owner of a shape stays on
            // record. If levels 3, 7 and 9 share one, the problems name 3 and 7, then 3 and 9, but
            // not 7 and 9. A level whose own two halves are equal passes, because the recorded
            // number is then its own.
            if (auto [it, fresh] = halves.emplace(r.halfShapes[h], n); !fresh && it->second != n) {
                problems.push_back("levels " + std::to_string(it->second) + " and " +
                                   std::to_string(n) + " share a half");
            }
        }
    }
    // The call gets the output stream and runs for a partial set too; just its answers are dropped
    // then. Halves shared between levels are reported whatever the number of designs.
    std::vector<std::string> setProblems = set.Problems(out);
    // Counts over the whole set mean nothing for a few levels shown apart.
    if (designs.size() == 90) problems.insert(problems.end(), setProblems.begin(), setProblems.end());
    for (const std::string& p : problems) out << "set: " << p << "\n";
    return problems;
}

std::string ReadmeLine(const Design& design, const Report& report) {
    char text[600];
    // Turns the share into "1 in N": a share of 0.004 prints as 1 in 250. A share of zero would
    // divide by zero, so it is printed as 1 in 0.
    const double oneIn = report.randomShare > 0 ? 1.0 / report.randomShare : 0.0;
    const auto& f = report.figures;
    std::string insight = std::to_string(f.counterIntuitive) + " counter-intuitive (" +
                          std::to_string(f.detours) + " detour" + (f.detours == 1 ? "" : "s") +
                          ")";
    if (f.trap) insight += ", a trap";
    if (f.heartCountingOnly) insight += ", heart counting only";
    if (f.waiting) insight += ", waiting moves inserted";
    // The strings built inside the argument list are temporaries that last until the end of this
    // statement, so their c_str() pointers hold for the length of the call. Moving one out into a
    // pointer variable would leave it dangling.
    std::snprintf(
        text, sizeof text,
        "%02d  %s — %d move%s (budget %d%s), %s, own routes %d and %d, %s, %d dead "
        "ends in %d positions, random play 1 in %.0f\n",
        design.number, design.idea.c_str(), report.shortest, report.shortest == 1 ? "" : "s",
        report.budget,
        report.extras ? (", " + std::to_string(report.extras) + " extra").c_str() : "",
        report.count == 1 ? "unique"
                          : (std::to_string(report.count) + " shortest solutions").c_str(),
        f.ownShortest[0], f.ownShortest[1], insight.c_str(), f.deadEnds, f.positions, oneIn);
    return text;
}

// Every level is written, even one with problems, and the exit code alone tells a script that
// something failed. An ofstream makes no directories, so outDir has to exist beforehand.
int Build(const std::string& designsPath, const fs::path& outDir) {
    const DesignFile file = DesignFile::Read(designsPath);
    std::ostringstream readme;
    std::ostringstream solutions;
    // Counts levels, not problems: a level with three problems adds one. Problems of the whole set
    // are kept apart and affect just the exit code.
    int failures = 0;
    std::vector<Report> reports;
    std::cout << kHeader;
    for (const Design& design : file.designs) {
        const Report report = Analysis::Analyse(design);
        reports.push_back(report);
        std::cout << Line(design, report) << "\n";
        if (!report.problems.empty()) ++failures;
        char name[32];
        // Two digits with a leading zero, so level 7 becomes level07.json. Check builds its names
        // with the same format, and the two must stay alike.
        std::snprintf(name, sizeof name, "level%02d.json", design.number);
        // The budget comes from the report, so the analysis has to run before the file can be
        // written. The unnamed stream closes at the end of the statement, which finishes each file
        // before the next level starts.
        std::ofstream(outDir / name) << design.LevelJson(report.budget).dump() << "\n";
        readme << ReadmeLine(design, report);
        // The comma is written ahead of an entry when the stream already holds one, which leaves
        // no trailing comma for JSON to reject. Keys are plain numbers, "7" and not "07", because
        // Check looks them up through std::to_string.
        solutions << (solutions.tellp() > 0 ? ",\n" : "") << "  \"" << design.number << "\": \""
                  << report.SolutionTokens() << "\"";
    }
    // Runs after the loop because comparing levels with one another needs every report.
    const auto setProblems = SetProblems(file.designs, reports, std::cout);
    std::ofstream(outDir / "solutions.json") << "{\n" << solutions.str() << "\n}\n";
    std::ofstream out(outDir / "README.md");
    for (const std::string& line : file.intro) out << line << "\n";
    // The fence keeps the rows of the list on separate lines when the Markdown is rendered.
    out << "\n```\n" << readme.str() << "```\n";
    std::cout << file.designs.size() << " levels written, " << failures << " with problems\n";
    // The conditional binds more loosely than ||, so this gives 1 if either a level or the set has
    // a problem.
    return failures || !setProblems.empty() ? 1 : 0;
}

// An empty list of numbers means all levels. The exit code is 0 even when rows show problems,
// unlike Build's.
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
        // std::endl flushes, so a row appears as soon as its level is analysed and does not wait
        // for the rest.
        std::cout << Line(design, reports.back()) << std::endl;
    }
    // The returned list is not needed here, since SetProblems has already printed it to the
    // stream.
    SetProblems(shown, reports, std::cout);
    return 0;
}

int Show(const std::string& designsPath, int number) {
    // The range-for keeps the temporary DesignFile alive because its member is named directly.
    // Reaching the designs through a function call on the temporary would not extend its life
    // before C++23.
    for (const Design& design : DesignFile::Read(designsPath).designs) {
        if (design.number != number) continue;
        const Report report = Analysis::Analyse(design);
        // Scored against default options, so the figure can differ from the one a search printed
        // for the same design under its own options.
        PrintCandidate(design, report, Search::Score(report, SearchOptions{}), std::cout);
        return 0;
    }
    std::cerr << "no level " << number << "\n";
    return 1;
}

// Both a file that won't open and text that isn't JSON end in an exception, which main turns into
// a message and exit code 2.
nlohmann::json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file.string() + ": cannot be read");
    return nlohmann::json::parse(in);
}

// Works from the level files alone, without the designs file: it finds each budget afresh,
// compares it with the stored one and replays the recorded solution.
int Check(const fs::path& dir) {
    const nlohmann::json solutions = ReadJson(dir / "solutions.json");
    int failures = 0;
    std::cout << kHeader;
    // Counts up from 1 and stops at the first number without a file, so the numbering must have no
    // gaps: if level04.json is absent, levels 1 to 3 are checked.
    for (int n = 1;; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "level%02d.json", n);
        if (!fs::exists(dir / name)) break;
        const nlohmann::json level = ReadJson(dir / name);
        Design design = Design::FromLevelJson(level);
        // The number is taken from the file name, so the row and the lookup in solutions.json
        // agree with it.
        design.number = n;
        Report report = Analysis::Quick(design);
        const int moveCount = level.at("moveCount").get<int>();
        if (moveCount != report.budget)
            report.problems.push_back("the budget is not the fewest hearts");
        const std::string key = std::to_string(n);
        // Must come before the lookup below: solutions is const, and operator[] on a const json
        // object requires the key to exist.
        if (!solutions.contains(key)) {
            report.problems.push_back("no recorded solution");
        } else {
            std::vector<Zentrel::Solver::Direction> inputs;
            std::stringstream tokens(solutions[key].get<std::string>());
            for (std::string token; std::getline(tokens, token, ',');) {
                // A token that does not parse is left out. Four tokens with one unreadable give
                // three inputs, which then fail the length test of a level whose shortest solution
                // takes four.
                if (auto d = Zentrel::Solver::ParseDirection(token)) inputs.push_back(*d);
            }
            // Replayed with the moveCount stored in the file, not the budget just found, so the
            // solution is tried on the level as it would be played.
            auto model = Zentrel::Solver::LevelModel::Parse(design.Input(moveCount));
            const auto result = Zentrel::Solver::TurnRules::Play(*model, inputs);
            // Both tests are needed: a recorded solution may solve the level and still be longer
            // than the shortest, or have the right length and not solve it.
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

// Every shortest solution of every level from the given number on, as letters, one a line:
// the words a search should avoid.
int Words(const std::string& designsPath, int from, int except) {
    // The from level is included, the except level is not. Leaving a level out lets a search for
    // its replacement arrive at the same solution without paying for it.
    for (const Design& design : DesignFile::Read(designsPath).designs) {
        if (design.number < from || design.number == except) continue;
        for (const std::string& word : Analysis::Quick(design).figures.solutions)
            std::cout << word << "\n";
    }
    return 0;
}

int Import(const fs::path& file) {
    Design design = Design::FromLevelJson(ReadJson(file));
    design.Write(std::cout);
    return 0;
}

// Reads "3-5" as {3, 5} and a lone "4" as {4, 4}. The first dash is the separator, so a negative
// number can't be given: "-1" leaves an empty left part, and stoi throws.
std::pair<int, int> Range(const std::string& text) {
    const auto dash = text.find('-');
    if (dash == std::string::npos) return {std::stoi(text), std::stoi(text)};
    return {std::stoi(text.substr(0, dash)), std::stoi(text.substr(dash + 1))};
}

// Empty parts in the middle are kept, but a separator at the end adds none: "a,,b" gives three
// parts, "a," gives one, and an empty text gives no parts at all.
std::vector<std::string> Split(const std::string& text, char by) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, by);) parts.push_back(part);
    return parts;
}

// Options are applied from left to right onto the defaults, so a later one overrides an earlier
// one. This matters most for --from, which sets several fields at once.
int SearchCommand(const std::vector<std::string>& args) {
    SearchOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the argument after the option and moves i onto it, so the loop does not read the
        // value as an option. Each branch must therefore call it once per value. The reference a
        // still names the option, which the error message relies on.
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
            // A negative index means an unknown class and has to be turned away before the cast to
            // size_t below, where it would become a huge index. The size test refuses "#=", which
            // has no range.
            const int cls = SearchOptions::ClassIndex(option.at(0));
            if (cls < 0 || option.size() < 3 || option[1] != '=')
                throw std::runtime_error("bad " + option);
            // The part after "=" holds one or two ranges. "#=2-4,3" gives the left half 2 to 4
            // walls and the right half exactly 3, while "#=2-4" gives both halves 2 to 4.
            const auto halves = Split(option.substr(2), ',');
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
        } else if (a == "--insight") {
            std::tie(o.minInsight, o.maxInsight) = Range(value());
        } else if (a == "--trap") {
            o.trap = true;
        } else if (a == "--no-waiting") {
            o.noWaiting = true;
        } else if (a == "--difficulty") {
            std::tie(o.minDifficulty, o.maxDifficulty) = Range(value());
        } else if (a == "--avoid") {
            std::ifstream in(value());
            for (std::string line; std::getline(in, line);) {
                // Letters, or the play tokens of a recorded solution.
                std::string word;
                // Each token that reads as a direction adds its first letter. If no token on the
                // line does, the line itself is taken as the word.
                for (const std::string& token : Split(line, ','))
                    if (auto d = Zentrel::Solver::ParseDirection(token)) word += token[0];
                if (word.empty()) word = line;
                // Stored in canonical form, so words that are turns or mirrors of one another
                // become a single entry in the set. Blank lines are skipped.
                if (!word.empty()) o.avoid.insert(Zentrel::Solver::LevelFigures::Canonical(word));
            }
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
            // The last colon splits the value, so the path may contain colons itself:
            // "C:/designs.txt:12" gives the path "C:/designs.txt" and level 12.
            const auto colon = option.rfind(':');
            const int n = std::stoi(option.substr(colon + 1));
            // There is no early exit, so if two designs carry the number, the later one is used.
            for (const Design& d : DesignFile::Read(option.substr(0, colon)).designs) {
                if (d.number == n) o.from = d;
            }
            if (!o.from) throw std::runtime_error("no level " + std::to_string(n));
            // The design decides reversed and the number, so --number takes effect only when it
            // follows --from. Its uses are a fallback: a list given by --uses wins on either side.
            o.reversed = o.from->reversed;
            o.number = n;
            if (o.uses.empty()) o.uses = o.from->uses;
        } else if (a == "--frozen") {
            o.frozen = true;
        } else {
            // One unknown option ends the command with the usage text before any searching starts.
            return Usage();
        }
    }
    // Every candidate is printed as a design block with its figures above it. The exit code is 0
    // even if the search returns no candidates.
    for (const Candidate& c : Search::Run(o))
        PrintCandidate(c.design, c.report, c.score, std::cout);
    return 0;
}

}  // namespace

// Picks the command by its name and its number of arguments together; a known command with the
// wrong number falls through to Usage. Exit codes are 0 for success, 1 for a level with problems
// or not found, and 2 for a bad call or an exception.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return Usage();
    // Covers the parsing of arguments as well as the commands: std::stoi throws on text that isn't
    // a number or doesn't fit an int, and that ends here with a message and code 2.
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
        if (command == "words" && args.size() == 4)
            return Words(args[1], std::stoi(args[2]), std::stoi(args[3]));
        // Passes on everything after the command word, so SearchCommand sees nothing but options
        // and their values.
        if (command == "search") return SearchCommand({args.begin() + 1, args.end()});
    } catch (const std::exception& e) {
        std::cerr << "leveltool: " << e.what() << "\n";
        return 2;
    }
    return Usage();
}
