#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace {

struct Result {
    int status;
    std::string out;
};

// Runs the real program; standard error is dropped so that only the JSON is read.
Result RunZentrel(const std::string& args) {
    std::string command = std::string(ZENTREL_BINARY) + " " + args + " 2>/dev/null";
    Result r{0, ""};
    FILE* p = popen(command.c_str(), "r");
    std::array<char, 4096> buffer{};
    while (size_t n = fread(buffer.data(), 1, buffer.size(), p)) r.out.append(buffer.data(), n);
    int raw = pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

std::string Fixture(const char* name) {
    return std::string(ZENTREL_FIXTURE_DIR) + "/levels/" + name;
}

nlohmann::json Last(const std::string& out) {
    auto lines = out.substr(0, out.find_last_not_of('\n') + 1);
    return nlohmann::json::parse(lines.substr(lines.find_last_of('\n') + 1));
}

}  // namespace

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
    auto undone = Last(r.out);
    EXPECT_EQ(undone["movesLeft"], 2);
    EXPECT_EQ(undone["characters"][0]["x"], -5.5);
    r = RunZentrel("play --level-file " + Fixture("two_turns.json") + " --inputs R,U,restart");
    auto restarted = Last(r.out);
    EXPECT_EQ(restarted["movesLeft"], 3);
    EXPECT_EQ(restarted["characters"][0]["x"], -6.5);
    EXPECT_EQ(restarted["diamonds"], 0);
}

TEST(PlayCommand, TraceWritesOneLinePerToken) {
    Result r = RunZentrel("play --level-file " + Fixture("two_turns.json") +
                          " --inputs U,D,wait:0.5 --trace");
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 3);
}

TEST(PlayCommand, ASolvedShippedLevelSavesAndOpensTheNext) {
    auto dir = std::filesystem::temp_directory_path() / "zentrel-play-test";
    std::filesystem::remove_all(dir);
    Result r = RunZentrel("play --level 1 --data-dir " + dir.string() + " --inputs right");
    ASSERT_EQ(r.status, 0);
    auto j = Last(r.out);
    EXPECT_EQ(j["solved"], true);
    EXPECT_EQ(j["level"], 2);
    EXPECT_EQ(j["savedCurrentLevel"], 2);
    // The next run of the same folder opens the saved level.
    j = Last(RunZentrel("play --data-dir " + dir.string()).out);
    EXPECT_EQ(j["level"], 2);
    EXPECT_EQ(j["solved"], false);
    std::filesystem::remove_all(dir);
}

TEST(PlayCommand, BadArgumentsAndBrokenFilesExitWithStatusTwo) {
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
        EXPECT_TRUE(r.out.empty()) << args;
    }
}

TEST(PlayCommand, TheMenuTokensOpenTheMenuWaitForItAndClickOnlyShownButtons) {
    Result r =
        RunZentrel("play --level-file " + Fixture("two_turns.json") + " --inputs menu --trace");
    ASSERT_EQ(r.status, 0);
    auto open = Last(r.out);
    EXPECT_EQ(open["context"], "UIContext");
    EXPECT_EQ(open["menuMoving"], false);  // the settle rule waits for the opening
    EXPECT_EQ(open["settled"], true);
    EXPECT_TRUE(open["selected"].is_null());
    r = RunZentrel("play --level-file " + Fixture("two_turns.json") + " --inputs click:menu,menu");
    EXPECT_EQ(Last(r.out)["context"], "GameContext");

    // Undo hides behind the open menu: no click, a warning, the run goes on.
    std::string command = std::string(ZENTREL_BINARY) + " play --level-file " +
                          Fixture("two_turns.json") +
                          " --inputs right,menu,click:undo 2>&1 >/dev/null";
    FILE* p = popen(command.c_str(), "r");
    std::array<char, 4096> buffer{};
    std::string err;
    while (size_t n = fread(buffer.data(), 1, buffer.size(), p)) err.append(buffer.data(), n);
    EXPECT_EQ(pclose(p), 0);
    EXPECT_NE(err.find("undo button is not shown"), std::string::npos) << err;
    r = RunZentrel("play --level-file " + Fixture("two_turns.json") +
                   " --inputs right,menu,click:undo");
    EXPECT_EQ(Last(r.out)["movesLeft"], 2);
}
