#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

#include "TestFolder.h"
#include "engine/prefs/DurableFile.h"
#include "engine/prefs/PreferencesStore.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A program run with its standard output on a pipe: by default the hammer on folder.
struct Hammer {
    pid_t pid = -1;
    int out = -1;

    explicit Hammer(const fs::path& folder)
        : Hammer(std::vector<std::string>{ZENTREL_SAVE_HAMMER, folder.string()}) {}
    explicit Hammer(std::vector<std::string> args) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        out = fds[0];
    }
    ~Hammer() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        if (out >= 0) ::close(out);
    }
    // Reads what came until the line wanted (or the end); answers every whole line.
    std::vector<std::string> ReadUntil(const std::string& wanted) {
        std::vector<std::string> lines;
        std::string line;
        char c;
        while (::read(out, &c, 1) == 1) {
            if (c != '\n') {
                line += c;
                continue;
            }
            lines.push_back(line);
            if (line == wanted) break;
            line.clear();
        }
        return lines;
    }
};

int Rounds(const char* name, int fallback) {
    const char* n = std::getenv(name);
    return n && std::atoi(n) > 0 ? std::atoi(n) : fallback;
}

}  // namespace

// The game killed at a random moment while it saves, again and again on the same folder: every
// time, the preferences file and the achievement record read as valid, each holding either the
// last value whose write had returned or the one being written, never anything else.
TEST(KillDuringSaveTest, EveryFileIsTheOldOrTheNewOneAfterAnyKill) {
    const fs::path folder = Zentrel::Testing::MakeTestFolder("zentrel-kill");
    const fs::path prefsFile = folder / Engine::PreferencesStore::kFileName;
    const fs::path recordFile = folder / "achievements.json";
    std::mt19937 rng(std::random_device{}());
    std::uniform_int_distribution<int> delay(0, 4000);  // microseconds after the hammer is ready
    int level = 0;   // what the preferences held at the last check
    int earned = 0;  // how many achievements the record held
    const int rounds = Rounds("ZENTREL_KILL_ROUNDS", 200);
    int midWrite = 0;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round + 1));
        int ackedLevel = level, ackedEarned = earned;
        {
            Hammer hammer(folder);
            ASSERT_GT(hammer.pid, 0) << "cannot start " << ZENTREL_SAVE_HAMMER;
            ASSERT_FALSE(hammer.ReadUntil("ready").empty());
            std::this_thread::sleep_for(std::chrono::microseconds(delay(rng)));
            ::kill(hammer.pid, SIGKILL);
            ::waitpid(hammer.pid, nullptr, 0);
            hammer.pid = -1;
            for (const std::string& line : hammer.ReadUntil("")) {
                if (line.rfind("p ", 0) == 0) ackedLevel = std::stoi(line.substr(2));
                if (line.rfind("a ", 0) == 0) ackedEarned = std::stoi(line.substr(2));
            }
        }

        // A temporary file left behind: the kill came in the middle of a write.
        // (The store removes its own at the next start; the record's is removed here, so that
        // each is counted once.)
        bool cut = false;
        for (const auto& entry : fs::directory_iterator(folder)) {
            const bool prefsTemp = Engine::DurableFile::IsTempOf(prefsFile, entry.path());
            const bool recordTemp = Engine::DurableFile::IsTempOf(recordFile, entry.path());
            cut |= prefsTemp || recordTemp;
            if (recordTemp) fs::remove(entry.path());
        }
        midWrite += cut;

        // The preferences: a file of the store's layout, holding the last level acknowledged or
        // the next one.
        const std::string prefsText = ReadAll(prefsFile);
        Engine::PreferencesStore store;
        store.Open(folder);
        const int held = store.GetInt("CurrentLevel", 0);
        ASSERT_FALSE(fs::exists(fs::path(prefsFile).concat(".corrupt")))
            << "the preferences were damaged: " << prefsText;
        ASSERT_TRUE(held == ackedLevel || held == ackedLevel + 1)
            << "the preferences hold " << held << " after " << ackedLevel << " was written";
        level = held;

        // The record: absent only before its first write, otherwise whole.
        if (!fs::exists(recordFile)) {
            ASSERT_EQ(ackedEarned, 0) << "the achievement record went missing";
            earned = 0;
            continue;
        }
        const std::string recordText = ReadAll(recordFile);
        const nlohmann::json record = nlohmann::json::parse(recordText, nullptr, false);
        ASSERT_TRUE(record.is_object() && record.contains("Unlocked") &&
                    record["Unlocked"].is_array())
            << "the achievement record was damaged: " << recordText;
        const int count = static_cast<int>(record["Unlocked"].size());
        ASSERT_TRUE(count == ackedEarned || count == ackedEarned + 1)
            << "the record holds " << count << " after " << ackedEarned << " were written";
        for (int i = 0; i < count; ++i)
            ASSERT_EQ(record["Unlocked"][i], "Achievement" + std::to_string(i + 1));
        earned = count;
        // A record kept short keeps each write short, as the game's is.
        if (earned >= 200) {
            fs::remove(recordFile);
            earned = 0;
        }
    }
    std::cout << midWrite << " of " << rounds << " kills came in the middle of a write\n";
    // Most of the hammer's time is spent writing: kills that never land inside a write would
    // prove nothing.
    if (rounds >= 50) {
        EXPECT_GT(midWrite, 0);
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
}

// The game itself killed while the level select's arrow saves the current level at every press:
// the preferences always read as the store's file, with the current level somewhere between the
// one before the run and the last one pressed to, and the progress untouched.
TEST(KillDuringSaveTest, TheGameKilledWhileItSavesLeavesAValidFile) {
    const fs::path folder = Zentrel::Testing::MakeTestFolder("zentrel-kill-game");
    const fs::path prefsFile = folder / Engine::PreferencesStore::kFileName;
    constexpr int kPresses = 40;
    std::string inputs = "menu";
    for (int i = 0; i < kPresses; ++i) inputs += ",click:next";
    std::mt19937 rng(std::random_device{}());
    // Start-up takes a while under the sanitizers; the presses follow every ~0.2 s.
    std::uniform_int_distribution<int> delay(300, 9000);  // milliseconds
    int level = 1;
    const int rounds = Rounds("ZENTREL_KILL_GAME_ROUNDS", 10);
    int saves = 0;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round + 1));
        if (level > 90 - kPresses) level = 1;
        {
            Engine::PreferencesStore store;
            store.Open(folder);
            store.SetInt("CurrentLevel", level);
            store.SetInt("LastLevel", 90);  // every arrow open
            store.SetBool("AllPuzzlesFinished", true);
        }
        {
            Hammer game(
                {ZENTREL_BINARY, "play", "--data-dir", folder.string(), "--inputs", inputs});
            ASSERT_GT(game.pid, 0) << "cannot start " << ZENTREL_BINARY;
            std::this_thread::sleep_for(std::chrono::milliseconds(delay(rng)));
        }  // killed here, finished or not
        const std::string text = ReadAll(prefsFile);
        Engine::PreferencesStore store;
        store.Open(folder);
        const int held = store.GetInt("CurrentLevel", 0);
        ASSERT_FALSE(fs::exists(fs::path(prefsFile).concat(".corrupt")))
            << "the preferences were damaged: " << text;
        ASSERT_GE(held, level) << text;
        ASSERT_LE(held, level + kPresses) << text;
        ASSERT_EQ(store.GetInt("LastLevel", 0), 90) << text;
        ASSERT_TRUE(store.GetBool("AllPuzzlesFinished", false)) << text;
        saves += held - level;
        level = held;
    }
    std::cout << saves << " saves in " << rounds << " runs of the game\n";
    EXPECT_GT(saves, 0) << "the game was always killed before it saved anything";
    std::error_code ec;
    fs::remove_all(folder, ec);
}
