/*
 * Runs the built zentrel program as a separate process and judges it by what a caller would see:
 * the exit status, the JSON state on standard output and, in the error tests, the text on standard
 * error. A test composes a command line, hands it to one of two runners that go through the shell,
 * and parses the last line or every line of the output. Nothing is shared in memory between two
 * runs, so a test that needs the second run to remember the first gives both the same --data-dir.
 * Folders that tests write to are made fresh and removed at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TestFolder.h"

namespace {

struct Result {
    int status;
    std::string out;
};

// Runs the real program; standard error is dropped so that only the JSON is read.
Result RunZentrel(const std::string& args) {
    // The shell splits this text, so a value with spaces in it must bring its own quotes, as the
    // space-separated --inputs lists below do.
    std::string command = std::string(ZENTREL_BINARY) + " " + args + " 2>/dev/null";
    Result r{0, ""};
    FILE* p = popen(command.c_str(), "r");
    std::array<char, 4096> buffer{};
    while (size_t n = fread(buffer.data(), 1, buffer.size(), p)) r.out.append(buffer.data(), n);
    // The pipe is read to its end before this wait: a child blocked on a full pipe would never
    // exit.
    int raw = pclose(p);
    // pclose returns a wait status, not an exit code, so it has to be unpacked. A run that did not
    // exit normally becomes -1, which no expected status equals.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

std::string Fixture(const char* name) {
    return std::string(ZENTREL_FIXTURE_DIR) + "/levels/" + name;
}

// Parses the final state, which is the last line whether or not the run wrote a trace. Empty
// output leaves an empty string, on which the parser throws, and that fails the test.
nlohmann::json Last(const std::string& out) {
    // Trailing newlines go first; otherwise the text after the last newline would be empty.
    auto lines = out.substr(0, out.find_last_not_of('\n') + 1);
    // With a single line there is no newline left to find: npos + 1 wraps to 0 and the whole text
    // is parsed.
    return nlohmann::json::parse(lines.substr(lines.find_last_of('\n') + 1));
}

}  // namespace

// The level starts with 3 moves, so one slide leaves 2. Column x has its centre at x - 7.5: the
// wall in column 3 is at -4.5, and the left character stops one cell before it at -5.5.
TEST(PlayCommand, ASlideMovesBothCharactersAndCostsAMove) {
    Result r = RunZentrel("play --level-file " + Fixture("two_turns.json") + " --inputs right");
    ASSERT_EQ(r.status, 0);
    auto j = Last(r.out);
    EXPECT_EQ(j["movesLeft"], 2);
    EXPECT_EQ(j["settled"], true);
    EXPECT_EQ(j["characters"][0]["x"], -5.5);  // stopped by the wall at (3, 3)
    EXPECT_EQ(j["characters"][1]["x"], 6.5);
    EXPECT_EQ(j["pieces"].size(), 3u);
    EXPECT_EQ(j["pieces"][0]["type"], "Diamond");
}

TEST(PlayCommand, UndoAndRestartRestoreTheStart) {
    Result r = RunZentrel("play --level-file " + Fixture("two_turns.json") +
                          " --inputs \"right up undo\" --trace");
    ASSERT_EQ(r.status, 0);
    // The trace writes a line per token, and the last one is the state after undo. Of 3 moves,
    // right and up take 2 and undo gives 1 back; the position is the one right had reached, not
    // the start.
    auto undone = Last(r.out);
    EXPECT_EQ(undone["movesLeft"], 2);
    EXPECT_EQ(undone["characters"][0]["x"], -5.5);
    // The short direction names and commas work like the words and spaces above. Restart drops
    // both turns at once, back to 3 moves and the starting x of -6.5.
    r = RunZentrel("play --level-file " + Fixture("two_turns.json") + " --inputs R,U,restart");
    auto restarted = Last(r.out);
    EXPECT_EQ(restarted["movesLeft"], 3);
    EXPECT_EQ(restarted["characters"][0]["x"], -6.5);
    EXPECT_EQ(restarted["diamonds"], 0);
}

TEST(PlayCommand, TraceWritesTheStateAfterEachToken) {
    Result r = RunZentrel("play --level-file " + Fixture("two_turns.json") +
                          " --inputs U,D,wait:0.5 --trace");
    ASSERT_EQ(r.status, 0);
    struct Line {
        int movesLeft;
        double leftY;
    };
    // One entry for each input token, in order.
    const Line want[] = {{2, 2.5}, {1, -2.5}, {1, -2.5}};  // up, down, and a wait moves nothing
    std::istringstream lines(r.out);
    std::string line;
    size_t n = 0;
    for (; std::getline(lines, line); ++n) {
        // Stops the test before an extra output line would index past the end of the table.
        ASSERT_LT(n, std::size(want)) << line;
        SCOPED_TRACE(line);
        const auto j = nlohmann::json::parse(line);
        EXPECT_EQ(j["movesLeft"], want[n].movesLeft);
        // Comparing doubles exactly is sound here, since halves have an exact binary form.
        EXPECT_EQ(j["characters"][0]["y"], want[n].leftY);
        EXPECT_EQ(j["settled"], true);
    }
    // The loop alone would pass on too few lines, even on none; this count catches that.
    EXPECT_EQ(n, std::size(want));
}

// A generated level is played with the shipped level left still the current one: the shipped
// levels' achievements (a move in level 1 or 71, reaching level 82) are not earned on it.
TEST(PlayCommand, AGeneratedLevelEarnsNoneOfTheShippedLevelsAchievements) {
    const auto dir = Zentrel::Testing::MakeTestFolder("zentrel-play-endless");
    const std::string data = " --data-dir " + dir.string();
    // Seed 11 on easy is solved by exactly these three inputs. If the generator's results change,
    // the inputs have to be found again.
    const std::string solve =
        "play --endless 11 --difficulty easy" + data + " --inputs right,down,left";
    // Writes a save file as if the player had stopped at the given level. The stream is a
    // temporary that closes at the end of the statement, so the text is on disk before the program
    // starts.
    auto leave = [&dir](int level) {
        std::ofstream(dir / "saveData.json")
            << "{\"IntData\":[{\"Key\":\"CurrentLevel\",\"Value\":" << level
            << "},{\"Key\":\"LastLevel\",\"Value\":" << level << "}],\"BoolData\":[]}";
    };
    for (int level : {1, 71, 82}) {
        leave(level);
        const auto j = Last(RunZentrel(solve).out);
        // Solving moves the run on from seed 11 to 12. Without this check, an empty achievement
        // list could merely mean that the inputs no longer solve the level.
        ASSERT_EQ(j["seed"], 12) << "the generated level is solved";
        // The saved shipped level is still the current one after the generated level is solved.
        EXPECT_EQ(j["level"], level);
        EXPECT_EQ(j["achievements"], nlohmann::json::array()) << level;
    }
    // The shipped level itself still earns its own.
    leave(71);
    // The counterpart to the loop: the same folder and a single move, now in shipped level 71, do
    // earn an achievement, so the empty lists above are not empty for want of any reporting.
    EXPECT_EQ(Last(RunZentrel("play" + data + " --inputs right").out)["achievements"],
              nlohmann::json::array({7}));
    std::filesystem::remove_all(dir);
}

TEST(PlayCommand, ASolvedShippedLevelSavesAndOpensTheNext) {
    const auto dir = Zentrel::Testing::MakeTestFolder("zentrel-play");
    // One slide to the right solves level 1.
    Result r = RunZentrel("play --level 1 --data-dir " + dir.string() + " --inputs right");
    ASSERT_EQ(r.status, 0);
    auto j = Last(r.out);
    EXPECT_EQ(j["solved"], true);
    // The state is read after the solve has already opened the next level, so it shows level 2
    // together with the solved flag of the level just finished.
    EXPECT_EQ(j["level"], 2);
    EXPECT_EQ(j["savedCurrentLevel"], 2);
    // The next run of the same folder opens the saved level.
    j = Last(RunZentrel("play --data-dir " + dir.string()).out);
    // No --level is given, so the number can only come from the folder. The solved flag belongs to
    // one run and starts false again.
    EXPECT_EQ(j["level"], 2);
    EXPECT_EQ(j["solved"], false);
    std::filesystem::remove_all(dir);
}

TEST(PlayCommand, BadArgumentsAndBrokenFilesExitWithStatusTwo) {
    // The elements of a braced list in a range-for must share one type, hence the literals wrapped
    // in std::string beside the concatenated ones. The numbers 0 and 91 lie just outside the
    // accepted levels.
    for (const std::string& args :
         {"play --level-file " + Fixture("broken.json"),
          "play --level-file " + Fixture("wrong_type.json"), std::string("play --level 0"),
          std::string("play --level 91"), std::string("play --inputs sideways"),
          std::string("play --bogus"), std::string("play --inputs menu,click:nowhere"),
          std::string("play --inputs hold:next"),
          std::string("screenshot --inputs click:nowhere --out /nonexistent/x.png"),
          std::string("play --level-file /nonexistent.json")}) {
        Result r = RunZentrel(args);
        EXPECT_EQ(r.status, 2) << args;
        // Nothing may be printed even when the first token is good and only a later one is bad, as
        // in menu,click:nowhere.
        EXPECT_TRUE(r.out.empty()) << args;
    }
}

namespace {

struct FullResult {
    int status;
    std::string out;
    std::string err;
};

// Runs the real program with an environment prefix (VAR=value ...) and keeps standard error.
FullResult RunWithErrors(const std::string& args, const std::filesystem::path& scratch,
                         const std::string& environment = "") {
    // Standard error goes to a file because popen gives only one pipe, which carries the JSON.
    // Each run truncates the file, so the text belongs to the latest run alone.
    const std::filesystem::path errFile = scratch / "stderr.txt";
    // The prefix stands before the program, where the shell takes it as variable assignments or as
    // an env command; an empty prefix leaves only a harmless space.
    std::string command =
        environment + " " + std::string(ZENTREL_BINARY) + " " + args + " 2>" + errFile.string();
    FullResult r{0, "", ""};
    FILE* p = popen(command.c_str(), "r");
    std::array<char, 4096> buffer{};
    while (size_t n = fread(buffer.data(), 1, buffer.size(), p)) r.out.append(buffer.data(), n);
    int raw = pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    // Read only after pclose, when the program has ended and its messages are complete.
    std::ifstream in(errFile);
    r.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return r;
}

// The temporary stream closes at the end of its statement, so the file is complete when the path
// is returned. Binary mode keeps the bytes exactly as given.
std::filesystem::path WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// Builds a level of sixteen cells with D0 at indices 6 and 13, counted from 0. Positions and move
// count are pasted in as raw text, so that a test can write numbers no C++ variable could hold,
// such as 1e400.
std::string Level(const std::string& positions, const std::string& moveCount) {
    return R"({"characterPositions":)" + positions +
           R"(,"entityData":"A0,A0,A0,A0,A0,A0,D0,A0,A0,A0,A0,A0,A0,D0,A0,A0,","moveCount":)" +
           moveCount + R"(,"reversed":false})";
}

// The window's environment without any display; leak reports of the system's display libraries
// are left out of the sanitized build's standard error.
const std::string kNoDisplay =
    "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ASAN_OPTIONS=detect_leaks=0";

// A fresh folder per test, removed afterwards.
class CommandErrors : public ::testing::Test {
protected:
    void SetUp() override { dir = Zentrel::Testing::MakeTestFolder("zentrel-command"); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // The options a screenshot needs, with a leading space so that they can be appended to any
    // command. The picture lands in the test's folder and is removed with it.
    std::string Shot() const { return " --size 64x64 --out " + (dir / "shot.png").string(); }
    std::filesystem::path dir;
};

}  // namespace

TEST_F(CommandErrors, ALevelNumberIsPlayedFromMemoryWhenTheDataFolderHoldsAFolderAsSaveFile) {
    const auto data = dir / "data";
    // A folder with the save file's name makes saving impossible, whatever rights the user running
    // the tests has.
    std::filesystem::create_directories(data / "saveData.json");
    // The file inside shows at the end that the program did not clear the folder away to make room
    // for its own file.
    WriteFile(data / "saveData.json" / "mine.txt", "kept");
    FullResult r = RunWithErrors("play --level 7 --data-dir " + data.string(), dir);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Last(r.out)["level"], 7);
    // Counting newlines counts messages: the trouble is reported once, not again at each attempt
    // to save.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find("saveData.json is a folder, not a file"), std::string::npos) << r.err;
    EXPECT_TRUE(std::filesystem::exists(data / "saveData.json" / "mine.txt"));

    r = RunWithErrors("screenshot --level 7 --data-dir " + data.string() + Shot(), dir);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(std::filesystem::exists(dir / "shot.png"));

    // A folder that can be written keeps the chosen level for the next run.
    const auto other = dir / "other";
    // This folder does not exist yet, so the program has to make it. The second run gives no level
    // and must find 7 there.
    RunWithErrors("play --level 7 --data-dir " + other.string(), dir);
    EXPECT_EQ(Last(RunWithErrors("play --data-dir " + other.string(), dir).out)["level"], 7);
}

TEST_F(CommandErrors, ADataDirThatIsAFileOrCannotBeMadeExitsWithStatusTwo) {
    const auto file = WriteFile(dir / "a-file", "not a folder");
    // Two ways to fail: the path itself is a file, or it lies below a file, where no folder can be
    // created.
    for (const std::string& folder : {file.string(), (file / "below").string()}) {
        for (const std::string command : {"play", "screenshot"}) {
            const std::string args =
                command + " --data-dir " + folder + (command == "play" ? "" : Shot());
            FullResult r = RunWithErrors(args, dir);
            EXPECT_EQ(r.status, 2) << args;
            EXPECT_TRUE(r.out.empty()) << args;
            EXPECT_NE(r.err.find("--data-dir " + folder), std::string::npos) << r.err;
        }
        // The window says so before it looks for a display.
        FullResult r = RunWithErrors("--windowed --data-dir " + folder, dir, kNoDisplay);
        // With no display set, a window that got as far as looking for one would exit with status
        // 1. Status 2 therefore shows that the folder was checked first.
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_NE(r.err.find("--data-dir " + folder), std::string::npos) << r.err;
    }
    // The text written above is 12 bytes long, so the file was neither truncated nor replaced.
    EXPECT_EQ(std::filesystem::file_size(file), 12u);
}

TEST_F(CommandErrors, LevelsThatSolveRefusesPlayWithItsWarning) {
    struct Case {
        const char* name;
        std::string positions;
        const char* reason;
    };
    // Each case breaks one rule of the solver: a third position, two characters at -6.5 and -5.5
    // in the left half, and an x of 20.5 where the cell centres end at 7.5.
    const Case cases[] = {
        {"three", R"([{"x":-6.5,"y":0.5},{"x":1.5,"y":0.5},{"x":2.5,"y":0.5}])",
         "exactly two character positions"},
        {"one-half", R"([{"x":-6.5,"y":0.5},{"x":-5.5,"y":0.5}])", "same half"},
        {"off-board", R"([{"x":-6.5,"y":0.5},{"x":20.5,"y":0.5}])", "cell centre of the board"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = WriteFile(dir / (std::string(c.name) + ".json"), Level(c.positions, "3"));
        // The solver refuses the level with status 2. The commands in the loop below accept the
        // same file with status 0 and must repeat the same reason as a warning.
        FullResult solve = RunWithErrors("solve --level-file " + file.string(), dir);
        EXPECT_EQ(solve.status, 2);
        EXPECT_NE(solve.err.find(c.reason), std::string::npos) << solve.err;
        for (const std::string command : {"play", "screenshot"}) {
            FullResult r = RunWithErrors(
                command + " --level-file " + file.string() + (command == "play" ? "" : Shot()),
                dir);
            EXPECT_EQ(r.status, 0) << command << r.err;
            EXPECT_NE(
                r.err.find("zentrel " + command + ": warning: the level cannot be modelled: "),
                std::string::npos)
                << r.err;
            EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
        }
    }
}

TEST_F(CommandErrors, NumbersTheGameCannotHoldExitWithStatusTwoInEveryCommand) {
    // Good positions, so that in the move count cases only the count can be at fault.
    const std::string sound = R"([{"x":-6.5,"y":0.5},{"x":1.5,"y":0.5}])";
    struct Case {
        std::string text;
        const char* mentions;
    };
    // 2147483648 is one more than a 32-bit int can hold, while -2147483648 would fit and is
    // refused all the same. 1e300 fits a double but not a float, so it is refused as a position;
    // 1e400 fits neither, and the JSON parser itself reports it.
    const Case cases[] = {
        {Level(sound, "2147483648"), "moveCount"},
        {Level(sound, "-2147483648"), "moveCount"},
        {Level(R"([{"x":1e300,"y":0.5},{"x":1.5,"y":0.5}])", "3"), "character position"},
        {Level(R"([{"x":1e400,"y":0.5},{"x":1.5,"y":0.5}])", "3"), "number overflow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto file = WriteFile(dir / "level.json", c.text);
        for (const std::string command : {"play", "solve", "screenshot"}) {
            FullResult r = RunWithErrors(command + " --level-file " + file.string() +
                                             (command == "screenshot" ? Shot() : ""),
                                         dir);
            EXPECT_EQ(r.status, 2) << command << r.err;
            EXPECT_TRUE(r.out.empty()) << command;
            EXPECT_NE(r.err.find(c.mentions), std::string::npos) << command << r.err;
        }
    }
}

// The shipped assets seen through links, with an action asset of the test's own.
TEST_F(CommandErrors, AMissingOrDamagedInputAssetIsNamedAndExitsWithStatusTwo) {
    const std::filesystem::path shipped = ZENTREL_ASSET_DIR;
    const auto assets = dir / "assets";
    std::filesystem::create_directories(assets / "input");
    // Everything but the input folder is linked whole. That folder is a real one, because writing
    // through a link to it would change the shipped assets.
    for (const auto& entry : std::filesystem::directory_iterator(shipped))
        if (entry.path().filename() != "input")
            std::filesystem::create_directory_symlink(entry.path(),
                                                      assets / entry.path().filename());
    // Inside it, each file is linked except the action asset, which stays absent for the first
    // run.
    for (const auto& entry : std::filesystem::directory_iterator(shipped / "input"))
        if (entry.path().filename() != "InputMaster.json")
            std::filesystem::create_symlink(entry.path(),
                                            assets / "input" / entry.path().filename());
    const auto asset = assets / "input" / "InputMaster.json";
    const std::string environment = "ZENTREL_ASSETS=" + assets.string();

    FullResult r = RunWithErrors("play", dir, environment);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(asset.string() + " is missing"), std::string::npos) << r.err;
    // The first text is cut off and is not valid JSON; the second parses but has no maps. Both
    // must lead to the same message.
    for (const std::string& damaged :
         {std::string("{\"maps\": ["), std::string("{\"maps\": []}")}) {
        WriteFile(asset, damaged);
        for (const std::string& args : {std::string("play"), "screenshot" + Shot()}) {
            r = RunWithErrors(args, dir, environment);
            EXPECT_EQ(r.status, 2) << args << r.err;
            EXPECT_NE(r.err.find(asset.string() + " cannot be used"), std::string::npos) << r.err;
        }
        // The prefix is an env command, so the asset variable can follow as one more of its
        // assignments. Status 2 without a display shows that the asset is checked before a window
        // is tried.
        r = RunWithErrors("--windowed", dir, kNoDisplay + " " + environment);
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_NE(r.err.find(asset.string() + " cannot be used"), std::string::npos) << r.err;
    }

    // Bad bindings are left out with one warning each; the game plays on.
    nlohmann::json master =
        nlohmann::json::parse(std::ifstream(shipped / "input" / "InputMaster.json"));
    auto& bindings = master["maps"][0]["bindings"];
    // Looks for the first binding that stands alone. A composite or one of its parts depends on
    // its neighbours, so changing it could disturb more than one binding.
    int plain = -1;
    for (int i = 0; i < static_cast<int>(bindings.size()) && plain < 0; ++i)
        if (!bindings[i].value("isComposite", false) &&
            !bindings[i].value("isPartOfComposite", false))
            plain = i;
    // An index of -1 must not reach the array below.
    ASSERT_GE(plain, 0);
    bindings[plain]["path"] = "<Joystick>/trigger";
    // Copied after the path was spoiled, so the copy needs a good path of its own. Its unknown
    // action is then its only error, and the two bindings give two different warnings.
    nlohmann::json flying = bindings[plain];
    flying["action"] = "Fly";
    flying["path"] = "<Keyboard>/f";
    bindings.push_back(flying);
    WriteFile(asset, master.dump());
    r = RunWithErrors("play --level-file " + Fixture("two_turns.json") + " --inputs right", dir,
                      environment);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Last(r.out)["movesLeft"], 2);
    // One line for each of the two bad bindings and nothing else.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 2) << r.err;
    EXPECT_NE(r.err.find("\"<Joystick>/trigger\") names no control"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("unknown action \"Fly\""), std::string::npos) << r.err;
}

// A display name with no server behind it: the window gives up at once with one line, whether SDL
// picks its driver, is told to use X11, or is given an empty name (which SDL alone would take for
// "any driver", and run unseen on its off-screen one). (The time limit only keeps a regression
// from hanging.)
TEST_F(CommandErrors, AWindowOnADisplayWithNoServerFailsWithOneLine) {
    for (const std::string& driver :
         {std::string(""), std::string("SDL_VIDEODRIVER=x11"), std::string("SDL_VIDEODRIVER=")}) {
        SCOPED_TRACE(driver);
        // env removes the inherited variables first and then applies the assignments after them,
        // so the program sees only this display and driver. A run stopped by timeout would end
        // with status 124, not 1.
        FullResult r = RunWithErrors("--windowed --data-dir " + (dir / "data").string(), dir,
                                     kNoDisplay + " DISPLAY=:9876 " + driver + " timeout 60");
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        // Searching backwards from position 0 can match only at the very start, so this checks how
        // the message begins.
        EXPECT_EQ(r.err.rfind("zentrel: no display to open a window on", 0), 0u) << r.err;
        EXPECT_NE(r.err.find("DISPLAY=:9876"), std::string::npos) << r.err;
    }
}

// A driver named on purpose runs even when it shows nothing; a development run says which.
TEST_F(CommandErrors, ADevelopmentRunNamesTheVideoDriverItRunsOn) {
    // The frame limit lets the window run end by itself, and the dummy audio driver spares the
    // test a sound device.
    FullResult r =
        RunWithErrors("--windowed --dev --frames 2 --data-dir " + (dir / "data").string(), dir,
                      kNoDisplay + " SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("the window runs on SDL's dummy video driver, which shows nothing"),
              std::string::npos)
        << r.err;
}

TEST(PlayCommand, TheMenuTokensOpenTheMenuWaitForItAndClickOnlyShownButtons) {
    Result r =
        RunZentrel("play --level-file " + Fixture("two_turns.json") + " --inputs menu --trace");
    ASSERT_EQ(r.status, 0);
    auto open = Last(r.out);
    EXPECT_EQ(open["context"], "UIContext");
    EXPECT_EQ(open["menuMoving"], false);  // the settle rule waits for the opening
    EXPECT_EQ(open["settled"], true);
    // Escape is a key: the keyboard lights the first top button, the editor toggle.
    EXPECT_EQ(open["selected"], "sandbox");
    // The click opens the menu and the menu token closes it again, which brings back the game's
    // context.
    r = RunZentrel("play --level-file " + Fixture("two_turns.json") + " --inputs click:menu,menu");
    EXPECT_EQ(Last(r.out)["context"], "GameContext");

    // Undo hides behind the open menu: no click, a warning, the run goes on.
    std::string command = std::string(ZENTREL_BINARY) + " play --level-file " +
                          Fixture("two_turns.json") +
                          " --inputs right,menu,click:undo 2>&1 >/dev/null";
    // Redirections apply from left to right: standard error is joined to the pipe first, and only
    // then is standard output dropped. In the other order both would be lost.
    FILE* p = popen(command.c_str(), "r");
    std::array<char, 4096> buffer{};
    std::string err;
    while (size_t n = fread(buffer.data(), 1, buffer.size(), p)) err.append(buffer.data(), n);
    // The raw wait status is 0 only for a normal exit with code 0, so it needs no unpacking here.
    EXPECT_EQ(pclose(p), 0);
    EXPECT_NE(err.find("undo button is not shown"), std::string::npos) << err;
    r = RunZentrel("play --level-file " + Fixture("two_turns.json") +
                   " --inputs right,menu,click:undo");
    // Right took 1 of the 3 moves. Had the hidden button been clicked, all 3 would be back.
    EXPECT_EQ(Last(r.out)["movesLeft"], 2);
}

TEST(PlayCommand, TheMenuButtonsShowInTheJsonAndNothingIsPlayedAfterTheCloseButton) {
    Result r = RunZentrel("play --inputs menu,click:sound,click:discord,click:close,click:music");
    ASSERT_EQ(r.status, 0);
    auto j = Last(r.out);
    EXPECT_EQ(j["settings"]["soundStatus"], 0);
    EXPECT_EQ(j["settings"]["musicStatus"], 2);  // clicked after the close button: never played
    EXPECT_EQ(j["settings"]["gameGridIndex"], 0);
    EXPECT_EQ(j["settings"]["fullScreen"], true);
    EXPECT_EQ(j["achievements"], nlohmann::json::array({14}));
    EXPECT_EQ(j["quit"], true);
}

TEST(PlayCommand, TheRedoAndHintTokensAndButtonsShowInTheJson) {
    const auto dir = Zentrel::Testing::MakeTestFolder("zentrel-play-aids");
    Result r =
        RunZentrel("play --level-file " + Fixture("up_right.json") + " --data-dir " + dir.string() +
                   " --inputs \"down undo hint redo click:undo click:redo click:hint\" --trace");
    ASSERT_EQ(r.status, 0);
    std::vector<nlohmann::json> lines;
    std::istringstream in(r.out);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    // Seven tokens give seven lines, so each index below is the position of a token in the list.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0]["canRedo"], false);
    EXPECT_TRUE(lines[0]["hint"].is_null());
    // Only the undo on this line leaves a turn to redo; the redo at index 3 uses it up again.
    EXPECT_EQ(lines[1]["canRedo"], true);
    EXPECT_EQ(lines[2]["hint"], "up");  // the one shortest solution is up, right
    EXPECT_EQ(lines[3]["canRedo"], false);
    EXPECT_EQ(lines[3]["movesLeft"], 2);
    EXPECT_TRUE(lines[3]["hint"].is_null()) << "the turn took the hint away";
    EXPECT_EQ(lines[5]["movesLeft"], 2);  // the buttons undo and redo the same turn
    EXPECT_EQ(lines[6]["hint"], "up");    // down moved nobody: the same position
    // Undo and redo stay within one attempt. The hints count both ways of asking, the token at
    // index 2 and the button at index 6.
    EXPECT_EQ(lines[6]["record"]["attempts"], 1);
    EXPECT_EQ(lines[6]["record"]["hintsUsed"], 2);
    EXPECT_EQ(lines[6]["record"]["solved"], false);
    EXPECT_TRUE(std::filesystem::exists(dir / "levelRecords.json"));
    std::filesystem::remove_all(dir);
}

TEST(PlayCommand, TheDeviceTokensSwitchThePromptsAndThePointerInTheJson) {
    Result r = RunZentrel("play --level-file " + Fixture("up_right.json") +
                          " --inputs \"device:keyboard device:playstation device:touch "
                          "device:mouse\" --trace");
    ASSERT_EQ(r.status, 0);
    std::vector<nlohmann::json> lines;
    std::istringstream in(r.out);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["device"], "Keyboard");
    EXPECT_EQ(lines[0]["cursorVisible"], false);
    // The JSON library reads a list of pairs that each begin with a string as an object. The whole
    // prompt is compared, wherever it stands in the list.
    const nlohmann::json undo = {{"button", "undo"}, {"picture", "prompt_key"}, {"label", "Z"}};
    EXPECT_NE(std::find(lines[0]["prompts"].begin(), lines[0]["prompts"].end(), undo),
              lines[0]["prompts"].end())
        << lines[0]["prompts"];
    EXPECT_EQ(lines[1]["device"], "GamepadPlaystation");
    // The same button on another device: the picture alone names the control, so the label is
    // null.
    const nlohmann::json circle = {
        {"button", "undo"}, {"picture", "prompt_ps_circle"}, {"label", nullptr}};
    EXPECT_NE(std::find(lines[1]["prompts"].begin(), lines[1]["prompts"].end(), circle),
              lines[1]["prompts"].end())
        << lines[1]["prompts"];
    EXPECT_EQ(lines[2]["device"], "Touch");
    EXPECT_TRUE(lines[2]["prompts"].empty());
    EXPECT_EQ(lines[2]["cursorVisible"], false);
    EXPECT_EQ(lines[3]["device"], "Mouse");
    EXPECT_EQ(lines[3]["cursorVisible"], true);
    EXPECT_EQ(lines[3]["movesLeft"], lines[0]["movesLeft"]);  // none of them played a turn
}
