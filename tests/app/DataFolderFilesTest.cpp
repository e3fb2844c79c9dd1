#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TestFolder.h"

// Every file of the data folder in every shape a hostile or unlucky folder gives it, played by
// the real game: it never hangs, never follows a link, keeps what it cannot read and says so.

namespace {

namespace fs = std::filesystem;

struct GameRun {
    int status = -1;
    std::string out;
    std::string err;
    nlohmann::json state;
};

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteText(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// The game, with a time limit so that a start that waits for ever fails instead of hanging.
GameRun Play(const fs::path& dataDir, const std::string& inputs, const std::string& extra = "") {
    const fs::path errFile = fs::path(dataDir).concat(".stderr");
    const std::string command = "timeout 60 " + std::string(ZENTREL_BINARY) + " play --data-dir '" +
                                dataDir.string() + "' --inputs '" + inputs + "' " + extra + " 2>'" +
                                errFile.string() + "'";
    GameRun r;
    FILE* p = popen(command.c_str(), "r");
    std::array<char, 4096> buffer{};
    while (size_t n = fread(buffer.data(), 1, buffer.size(), p)) r.out.append(buffer.data(), n);
    const int raw = pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.err = ReadText(errFile);
    fs::remove(errFile);
    const std::string last = r.out.substr(0, r.out.find_last_not_of('\n') + 1);
    r.state = nlohmann::json::parse(last.substr(last.find_last_of('\n') + 1), nullptr, false);
    return r;
}

// Solves level 1, earns the undo achievement and rebinds a key: every data file is written.
constexpr const char* kWritesAll =
    "right,left,click:undo,menu,click:settings,click:rebind:undo,key:t";

struct DataFile {
    const char* name;
    const char* damagedSuffix;  // the copy a damaged file is kept as
    const char* valid;          // a text of the file's layout
};

const DataFile kFiles[] = {
    {"saveData.json", ".corrupt", R"({"IntData":[{"Key":"MusicStatus","Value":1}],"BoolData":[]})"},
    {"levelRecords.json", ".damaged",
     R"({"Levels":[{"Level":1,"Solved":true,"FewestMoves":1,"Attempts":1,"HintsUsed":0,)"
     R"("Seconds":1.0,"FirstSolved":"2026-12-24","BestSolution":"right"}]})"},
    {"achievements.json", ".corrupt", R"({"Unlocked":["FirstSteps"]})"},
    {"bindings.json", ".damaged",
     R"j({"Overrides":[{"Action":"Gameplay/Undo","Binding":"<Keyboard>/#(Z)","Path":"<Keyboard>/u"}]})j"},
};

enum class Shape { Folder, Fifo, Link, TempLink, Empty, Huge };

struct Case {
    Shape shape;
    const char* name;
};

const Case kShapes[] = {{Shape::Folder, "folder"}, {Shape::Fifo, "fifo"},
                        {Shape::Link, "link"},     {Shape::TempLink, "tmp-link"},
                        {Shape::Empty, "empty"},   {Shape::Huge, "huge"}};

class DataFolderFiles : public ::testing::Test {
protected:
    void SetUp() override {
        root = Zentrel::Testing::MakeTestFolder("zentrel-datafiles");
        dir = root / "data";
        outside = root / "outside";
        fs::create_directories(dir);
        fs::create_directories(outside);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    fs::path root, dir, outside;
};

TEST_F(DataFolderFiles, EveryFileInEveryShapeIsKeptToldAndNeverFollowed) {
    for (const DataFile& f : kFiles) {
        for (const Case& c : kShapes) {
            SCOPED_TRACE(std::string(f.name) + " as a " + c.name);
            fs::remove_all(dir);
            fs::create_directories(dir);
            const fs::path file = dir / f.name;
            const fs::path target = outside / f.name;
            const std::string huge(20 * 1024 * 1024, ' ');
            switch (c.shape) {
                case Shape::Folder:
                    fs::create_directory(file);
                    WriteText(file / "mine.txt", "mine");
                    break;
                case Shape::Fifo:
                    ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
                    break;
                case Shape::Link:
                    WriteText(target, f.valid);
                    fs::create_symlink(target, file);
                    break;
                case Shape::TempLink:
                    WriteText(target, "precious");
                    fs::create_symlink(target, fs::path(file).concat(".tmp"));
                    break;
                case Shape::Empty:
                    WriteText(file, "");
                    break;
                case Shape::Huge:
                    WriteText(file, std::string(f.valid) + huge);
                    break;
            }

            const GameRun r = Play(dir, kWritesAll);
            ASSERT_EQ(r.status, 0) << r.err;
            ASSERT_TRUE(r.state.is_object()) << r.out;
            EXPECT_EQ(r.state["level"], 2) << "the game went on";
            const fs::path copy = fs::path(file).concat(f.damagedSuffix);
            switch (c.shape) {
                case Shape::Folder:
                    EXPECT_TRUE(fs::is_directory(file));
                    EXPECT_EQ(ReadText(file / "mine.txt"), "mine");
                    EXPECT_NE(r.err.find(std::string(f.name) + " is a folder"), std::string::npos)
                        << r.err;
                    break;
                case Shape::Fifo:
                    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(file)));
                    EXPECT_NE(r.err.find(std::string(f.name) + " is not a regular file"),
                              std::string::npos)
                        << r.err;
                    break;
                case Shape::Link:
                    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(file)));
                    EXPECT_EQ(ReadText(target), f.valid) << "written through the link";
                    EXPECT_NE(r.err.find(std::string(f.name) + " is a link"), std::string::npos)
                        << r.err;
                    break;
                case Shape::TempLink: {
                    EXPECT_EQ(ReadText(target), "precious") << "written through the link";
                    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
                    EXPECT_FALSE(
                        nlohmann::json::parse(ReadText(file), nullptr, false).is_discarded());
                    break;
                }
                case Shape::Empty:
                case Shape::Huge:
                    EXPECT_TRUE(fs::is_regular_file(copy)) << "the damaged file is kept";
                    EXPECT_EQ(fs::file_size(copy), c.shape == Shape::Empty
                                                       ? 0u
                                                       : std::string(f.valid).size() + huge.size());
                    EXPECT_NE(r.err.find(copy.filename().string()), std::string::npos)
                        << "the copy is named: " << r.err;
                    EXPECT_FALSE(
                        nlohmann::json::parse(ReadText(file), nullptr, false).is_discarded())
                        << "a new file in its place";
                    break;
            }
            // Nothing half-written is left beside it.
            for (const auto& e : fs::directory_iterator(dir)) {
                const std::string n = e.path().filename().string();
                EXPECT_EQ(n.find(".tmp."), std::string::npos) << n;
            }
        }
    }
}

// The player's levels: a link among them or in the folder's place is not followed, and a file in
// the folder's place keeps nothing and says so.
TEST_F(DataFolderFiles, MyLevelsFollowsNoLinkAndSaysWhatItCannotKeep) {
    const std::string level = ReadText(std::string(ZENTREL_FIXTURE_DIR) + "/levels/two_turns.json");
    WriteText(outside / "secret.json", level);
    fs::create_directories(dir / "levels");
    WriteText(dir / "levels" / "2026-12-24 07-06-15.json", level);
    fs::create_symlink(outside / "secret.json", dir / "levels" / "stolen.json");
    GameRun r = Play(dir, "right");
    EXPECT_EQ(r.state["ownLevels"], 1) << "the link is not listed";
    EXPECT_NE(r.err.find("leaves out 1 link: stolen.json"), std::string::npos) << r.err;

    fs::remove_all(dir / "levels");
    fs::create_directory_symlink(outside, dir / "levels");
    r = Play(dir, "right");
    EXPECT_EQ(r.state["ownLevels"], 0);
    EXPECT_NE(r.err.find("levels is a link"), std::string::npos) << r.err;

    // The editor keeps a drawn level when it goes to play-testing.
    fs::remove(dir / "levels");
    WriteText(dir / "levels", "not a folder");
    r = Play(dir,
             "pick:Character,cell:2:2,brush,release,cell:10:2,brush,release,"
             "pick:Diamond,cell:2:5,brush,release,cell:10:5,brush,release,playpause,playpause",
             "--mode edit");
    EXPECT_EQ(ReadText(dir / "levels"), "not a folder");
    const std::string notKept = "This level cannot be kept: levels is a file";
    EXPECT_NE(r.err.find(notKept), std::string::npos) << r.err;
    EXPECT_EQ(r.state["message"], notKept + ", not a folder") << "and it stays on screen";
}

// A level file given on the command line: a FIFO never hangs the start, a link is not followed.
TEST_F(DataFolderFiles, ALevelFileThatIsNoFileIsRefusedAtOnce) {
    ASSERT_EQ(::mkfifo((outside / "fifo.json").c_str(), 0644), 0);
    fs::create_symlink(std::string(ZENTREL_FIXTURE_DIR) + "/levels/two_turns.json",
                       outside / "link.json");
    for (const char* name : {"fifo.json", "link.json"}) {
        SCOPED_TRACE(name);
        const GameRun r = Play(dir, "right", "--level-file '" + (outside / name).string() + "'");
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(name), std::string::npos) << r.err;
    }
}

// Two games on one folder: the second says so and writes nothing, so the first one's progress
// stays as the first one left it.
TEST_F(DataFolderFiles, ASecondGameOnTheFolderWritesNothingAndSaysSo) {
    GameRun first = Play(dir, "right");
    ASSERT_EQ(first.status, 0);
    const std::string prefs = ReadText(dir / "saveData.json");
    const std::string records = ReadText(dir / "levelRecords.json");
    // The first game, still running, holds the folder.
    const int held = ::open((dir / "zentrel.lock").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    // One solve: progress the first game would have written.
    const GameRun second = Play(dir, "right", "--level 1");
    ::close(held);
    EXPECT_EQ(second.status, 0);
    const std::string line = "Another game is using this data folder";
    EXPECT_NE(second.err.find(line), std::string::npos) << second.err;
    ASSERT_TRUE(second.state["message"].is_string());
    EXPECT_EQ(second.state["message"].get<std::string>().rfind(line, 0), 0u);
    EXPECT_EQ(ReadText(dir / "saveData.json"), prefs);
    EXPECT_EQ(ReadText(dir / "levelRecords.json"), records);

    // Once the first game has gone, the next one writes again.
    const GameRun third = Play(dir, "", "--level 3");
    EXPECT_EQ(third.err.find(line), std::string::npos) << third.err;
    EXPECT_NE(ReadText(dir / "saveData.json"), prefs);
}

// A full disk and a read-only folder, made for real where the test may mount a small file system
// (as root; root is not stopped by a folder's permissions, so a read-only mount is the way).
class MountedFolder : public DataFolderFiles {
protected:
    void SetUp() override {
        DataFolderFiles::SetUp();
        fs::remove_all(dir);
        fs::create_directories(dir);
        if (::geteuid() != 0 || ::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=64k") != 0)
            GTEST_SKIP() << "cannot mount a small file system here";
        mounted = true;
    }
    void TearDown() override {
        if (mounted) ::umount2(dir.c_str(), MNT_DETACH);
        DataFolderFiles::TearDown();
    }
    void Fill() {
        // Everything but a few bytes: the next saves find no room.
        std::ofstream fill(dir / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (fill.write(block.data(), block.size())) {
        }
    }
    bool mounted = false;
};

TEST_F(MountedFolder, AFullDiskIsToldOnceAndLosesNothingSavedBefore) {
    GameRun r = Play(dir, "right");
    ASSERT_EQ(r.status, 0);
    const std::string prefs = ReadText(dir / "saveData.json");
    const std::string records = ReadText(dir / "levelRecords.json");
    Fill();
    r = Play(dir, "right", "--level 1");
    EXPECT_EQ(r.status, 0);
    const std::string line = "Progress cannot be saved: disk full";
    ASSERT_TRUE(r.state["message"].is_string()) << r.out;
    EXPECT_EQ(r.state["message"], line);
    size_t told = 0;
    for (size_t at = r.err.find(line); at != std::string::npos; at = r.err.find(line, at + 1))
        ++told;
    EXPECT_EQ(told, 1u) << r.err;
    EXPECT_EQ(ReadText(dir / "saveData.json"), prefs);
    EXPECT_EQ(ReadText(dir / "levelRecords.json"), records);
    for (const auto& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();

    // Room again: the next save is tried and works.
    fs::remove(dir / "filler");
    r = Play(dir, "", "--level 3");
    EXPECT_EQ(r.err.find(line), std::string::npos) << r.err;
    EXPECT_NE(ReadText(dir / "saveData.json"), prefs);
}

TEST_F(MountedFolder, AReadOnlyFolderIsToldAndKeepsItsFiles) {
    GameRun r = Play(dir, "right");
    ASSERT_EQ(r.status, 0);
    const std::string prefs = ReadText(dir / "saveData.json");
    ASSERT_EQ(::mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
    r = Play(dir, "right,right");
    EXPECT_EQ(r.status, 0);
    ASSERT_TRUE(r.state["message"].is_string()) << r.out;
    EXPECT_EQ(r.state["message"], "Progress cannot be saved: the folder is read-only");
    EXPECT_EQ(ReadText(dir / "saveData.json"), prefs);
}

}  // namespace
