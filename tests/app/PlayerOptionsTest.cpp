/*
 * Checks the player's options from both sides: by running the program and reading the options in
 * its JSON, and by calling PlayerOptions directly on an open preferences store. The store on disk
 * links the two, since a test writes to it what the next run must read. The last test covers where
 * pictures are saved, with a made-up environment in place of the real one.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "TestFolder.h"
#include "app/PicturesFolder.h"
#include "engine/prefs/PreferencesStore.h"
#include "game/state/PlayerOptions.h"

namespace Zentrel::App {
namespace {

namespace fs = std::filesystem;

struct Result {
    int status;
    std::string out;
};

Result RunZentrel(const std::string& args) {
    const std::string command = std::string(ZENTREL_BINARY) + " " + args + " 2>/dev/null";
    Result r{0, ""};
    FILE* p = popen(command.c_str(), "r");
    std::array<char, 4096> buffer{};
    while (size_t n = fread(buffer.data(), 1, buffer.size(), p)) r.out.append(buffer.data(), n);
    const int raw = pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

// The command line sets the options for the run (shown in the JSON) and saves nothing; the saved
// ones are read when it sets none.
TEST(PlayerOptions, TheCommandLineSetsTheRunsOptionsWithoutSavingThem) {
    const fs::path data = Testing::MakeTestFolder("zentrel-options");
    // All three options are given, so the saved-nothing checks below have something to catch.
    Result r = RunZentrel("play --data-dir " + data.string() +
                          " --palette colourblind --reduced-motion --ui-scale 1.5");
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(
        nlohmann::json::parse(r.out)["options"],
        nlohmann::json::parse(R"({"palette":"colourblind","reducedMotion":true,"uiScale":1.5,"bindings":[]})"));
    {
        // The block closes the test's own store before the next run opens the same folder.
        Engine::PreferencesStore store;
        store.Open(data);
        EXPECT_FALSE(store.HasInt("Palette"));
        EXPECT_FALSE(store.HasBool("ReducedMotion"));
        // As the settings page saves them.
        store.SetInt("Palette", 1);
        // The scale is saved in percent: 200 comes back as 2.0.
        store.SetInt("UIScale", 200);
    }
    r = RunZentrel("play --data-dir " + data.string());
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(
        nlohmann::json::parse(r.out)["options"],
        nlohmann::json::parse(R"({"palette":"colourblind","reducedMotion":false,"uiScale":2.0,"bindings":[]})"));
    // The saved palette is the other one, so this shows that the command line wins.
    r = RunZentrel("play --data-dir " + data.string() + " --palette default");
    EXPECT_EQ(nlohmann::json::parse(r.out)["options"]["palette"], "default");
    fs::remove_all(data);
}

TEST(PlayerOptions, BadOptionValuesExitWithStatusTwo) {
    // The scales 0.5 and 2.5 lie on either side of 1..2. The last two commands do not take these
    // options at all.
    for (const std::string args :
         {"play --palette pink", "play --palette", "play --ui-scale 0.5", "play --ui-scale 2.5",
          "play --ui-scale big", "solve --level 1 --reduced-motion",
          "check-levels --palette default"}) {
        const Result r = RunZentrel(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_TRUE(r.out.empty()) << args;
    }
}

// A saved scale out of range (a file edited by hand) is brought into 1..2.
TEST(PlayerOptions, SavedValuesAreReadAndKeptInRange) {
    const fs::path data = Testing::MakeTestFolder("zentrel-options");
    Engine::PreferencesStore store;
    store.Open(data);
    store.SetInt("UIScale", 900);
    store.SetBool("FullScreen", false);
    PlayerOptions::Load(store);
    // 900 percent would be 9.0.
    EXPECT_EQ(PlayerOptions::uiScale(), 2.0f);
    EXPECT_FALSE(PlayerOptions::fullScreen());
    PlayerOptions::SetUiScale(1.254f);
    // 1.254 is 125.4 percent and is saved as the whole number 125, in the store that Load was
    // given.
    EXPECT_EQ(store.GetInt("UIScale", 0), 125);
    PlayerOptions::SetReducedMotion(true);
    EXPECT_TRUE(store.GetBool("ReducedMotion", false));
    // The options are static and outlive the test, so they go back to their defaults for whatever
    // runs next in this process.
    PlayerOptions::Reset();
    EXPECT_EQ(PlayerOptions::uiScale(), 1.0f);
    fs::remove_all(data);
}

TEST(PicturesFolder, TheDesktopsPicturesFolderIsFoundInItsUsualPlaces) {
    const fs::path home = Testing::MakeTestFolder("zentrel-home");
    std::map<std::string, std::string> env{{"HOME", home.string()}};
    // Stands in for the system's getenv, null for an unset name included.
    auto getenv = [&](const char* name) -> const char* {
        auto it = env.find(name);
        return it == env.end() ? nullptr : it->second.c_str();
    };
    // Each step adds a source that beats the one before: the default below the home folder, then
    // the desktop's settings file with $HOME filled in, then the environment variable.
    EXPECT_EQ(PicturesFolder::Find(getenv), home / "Pictures");
    fs::create_directories(home / ".config");
    std::ofstream(home / ".config" / "user-dirs.dirs")
        << "# written by xdg-user-dirs-update\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    EXPECT_EQ(PicturesFolder::Find(getenv), home / "Bilder");
    env["XDG_PICTURES_DIR"] = "/srv/shots";
    EXPECT_EQ(PicturesFolder::Find(getenv), fs::path("/srv/shots"));
    env.clear();
    // Without even a home folder the answer is an empty path.
    EXPECT_TRUE(PicturesFolder::Find(getenv).empty());

    const std::time_t when = 1766554245;
    const fs::path first = PicturesFolder::NewFile(home, when);
    EXPECT_EQ(first.extension(), ".png");
    // The file must exist before the second call: the same time gives the same name, and only a
    // name already taken gets the 2.
    std::ofstream(first) << "x";
    const fs::path second = PicturesFolder::NewFile(home, when);
    EXPECT_NE(first, second);
    EXPECT_NE(second.string().find(" 2.png"), std::string::npos);
    fs::remove_all(home);
}

}  // namespace
}  // namespace Zentrel::App
