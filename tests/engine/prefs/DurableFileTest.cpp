/*
 * Checks that a save either replaces a file whole or leaves the folder as it was, that reading
 * takes regular files only and within a size bound, and that one holder at a time may write to a
 * data folder. DurableFile writes a temporary file beside the target and renames it over;
 * RegularFile reports what a path leads to; DataFolder guards writes with a lock and tells the
 * player of failures. DataFolder's state is static, so the fixture clears its claim, callbacks and
 * forced error after each test.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TestFolder.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/DurableFile.h"
#include "engine/prefs/RegularFile.h"

namespace {

namespace fs = std::filesystem;
using Engine::DataFolder;
using Engine::DurableFile;
using Engine::RegularFile;

std::string ReadText(const fs::path& file) {
    // A file that cannot be opened gives empty text, not an error.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteText(const fs::path& file, const std::string& text) {
    // The stream is a temporary, destroyed at the end of the statement, so the text is flushed and
    // the file closed before the caller goes on.
    std::ofstream(file, std::ios::binary) << text;
}

std::vector<std::string> Names(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    // A directory is listed in no fixed order; sorting lets tests compare against a written-out
    // list.
    std::sort(names.begin(), names.end());
    return names;
}

class DataFiles : public ::testing::Test {
protected:
    void SetUp() override { dir = Zentrel::Testing::MakeTestFolder("zentrel-durable"); }
    void TearDown() override {
        DataFolder::Release();
        // The callbacks capture locals of the test that has just ended, so they must not stay set.
        DataFolder::onScreen = nullptr;
        DataFolder::onWithdraw = nullptr;
        DataFolder::failWritesWith = 0;
        std::error_code ec;
        // The error_code form does not throw when the removal fails.
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

TEST_F(DataFiles, AWriteThatFailsLeavesNoTemporaryFileAndTheFolderAsItWas) {
    // A folder that is not empty cannot be renamed over: the write fails at its last step.
    const fs::path file = dir / "records.json";
    fs::create_directory(file);
    WriteText(file / "mine.txt", "mine");
    std::string error;
    int cause = 0;
    EXPECT_FALSE(DurableFile::Write(file, "{}", error, nullptr, &cause));
    EXPECT_NE(error.find("cannot rename over"), std::string::npos) << error;
    // The exact errno is left to the system; it only has to be passed out.
    EXPECT_NE(cause, 0);
    EXPECT_EQ(Names(dir), std::vector<std::string>{"records.json"});
    EXPECT_EQ(ReadText(file / "mine.txt"), "mine");
}

TEST_F(DataFiles, ALinkOrAFileWhereTheTemporaryFileWouldGoIsNeverWrittenThrough) {
    const fs::path file = dir / "records.json";
    const fs::path target = dir / "precious";
    WriteText(target, "precious");
    // The link sits at the plain .tmp name, so a writer that opened that name would follow it and
    // overwrite the precious file.
    fs::create_symlink(target, fs::path(file).concat(".tmp"));
    std::string error;
    ASSERT_TRUE(DurableFile::Write(file, "{\"new\":1}", error)) << error;
    EXPECT_EQ(ReadText(target), "precious");
    EXPECT_EQ(ReadText(file), "{\"new\":1}");
    // Two writes never share a temporary name.
    std::vector<std::string> temps;
    ASSERT_TRUE(DurableFile::Write(file, "a", error, [&](const fs::path& temp, const fs::path&) {
        temps.push_back(temp.filename().string());
    }));
    ASSERT_TRUE(DurableFile::Write(file, "b", error, [&](const fs::path& temp, const fs::path&) {
        temps.push_back(temp.filename().string());
    }));
    ASSERT_EQ(temps.size(), 2u);
    EXPECT_NE(temps[0], temps[1]);
    EXPECT_TRUE(DurableFile::IsTempOf(file, temps[0]));
    // Sharing the file's name as a prefix is not enough to count as a temporary file.
    EXPECT_FALSE(DurableFile::IsTempOf(file, "records.json.damaged"));

    // What an interrupted write left is removed, a link as a link; a folder is the player's own.
    WriteText(dir / "records.json.tmp.abcdef", "half");
    fs::create_directory(dir / "records.json.tmp.ghijkl");
    DurableFile::RemoveLeftovers(file);
    // The .tmp link is gone by now, while the file it pointed to remains.
    EXPECT_EQ(Names(dir),
              (std::vector<std::string>{"precious", "records.json", "records.json.tmp.ghijkl"}));
    EXPECT_EQ(ReadText(target), "precious");
}

TEST_F(DataFiles, TheReaderReadsRegularFilesOnlyAndWithinItsBound) {
    // Five bytes: a bound of 5 just admits them and a bound of 4 is one too small, so the bound
    // itself is still allowed.
    WriteText(dir / "file", "12345");
    fs::create_directory(dir / "folder");
    // It leads to a readable file and is still reported as Link, so the reader does not follow it.
    fs::create_symlink(dir / "file", dir / "link");
    // A plain open of a FIFO for reading waits for a writer, and none comes here, so a reader that
    // tried it would hang the test.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
    struct Case {
        const char* name;
        std::size_t bound;
        RegularFile::Status status;
    } cases[] = {
        {"file", 5, RegularFile::Status::Read},       {"file", 4, RegularFile::Status::TooLarge},
        {"folder", 5, RegularFile::Status::NotAFile}, {"fifo", 5, RegularFile::Status::NotAFile},
        {"link", 5, RegularFile::Status::Link},       {"none", 5, RegularFile::Status::Missing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RegularFile::Result r = RegularFile::Read(dir / c.name, c.bound);
        EXPECT_EQ(r.status, c.status) << r.problem;
        if (r.ok()) {
            EXPECT_EQ(r.text, "12345");
        }
    }
}

// A failed save is told once, stays told while any file cannot be saved, and goes when they all
// can again; every save is tried.
TEST_F(DataFiles, AFailedSaveIsToldOnceAndTriedAgainAtTheNextSave) {
    std::vector<std::string> shown;
    std::vector<std::string> withdrawn;
    DataFolder::onScreen = [&](std::string_view, const std::string& line) {
        shown.push_back(line);
    };
    DataFolder::onWithdraw = [&](std::string_view owner) { withdrawn.emplace_back(owner); };
    ASSERT_TRUE(DataFolder::Claim(dir));
    // Writes fail with this error until it is set back to 0; the "disk full" text comes from it.
    DataFolder::failWritesWith = ENOSPC;
    EXPECT_FALSE(DataFolder::Write(dir / "a.json", "1"));
    EXPECT_FALSE(DataFolder::Write(dir / "b.json", "1"));
    EXPECT_FALSE(DataFolder::Write(dir / "a.json", "2"));
    // Three failures over two files give one line, not one per file or per try.
    EXPECT_EQ(shown, std::vector<std::string>{"Progress cannot be saved: disk full"});
    DataFolder::failWritesWith = 0;
    EXPECT_TRUE(DataFolder::Write(dir / "a.json", "3"));
    EXPECT_EQ(ReadText(dir / "a.json"), "3");
    EXPECT_TRUE(withdrawn.empty()) << "b.json is still not saved";
    EXPECT_TRUE(DataFolder::Write(dir / "b.json", "3"));
    // Withdrawn once, when the unsaved files have gone from a.json and b.json to b.json alone and
    // then to none.
    EXPECT_EQ(withdrawn, std::vector<std::string>{std::string(DataFolder::kSaveOwner)});
    EXPECT_EQ(DataFolder::SaveFailedLine(EROFS),
              "Progress cannot be saved: the folder is read-only");
}

TEST_F(DataFiles, ASecondClaimOnTheFolderWritesNothing) {
    // This descriptor plays another running game. A flock lock belongs to the open file, not the
    // process, so a second open of the lock file conflicts even within one process.
    const int held =
        ::open((dir / DataFolder::kLockName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    EXPECT_FALSE(DataFolder::Claim(dir));
    EXPECT_TRUE(DataFolder::HeldElsewhere());
    EXPECT_FALSE(DataFolder::Write(dir / "a.json", "1"));
    EXPECT_FALSE(fs::exists(dir / "a.json"));
    // The ban covers the claimed folder only; a path outside it may still be written.
    EXPECT_TRUE(DataFolder::MayWrite(dir.parent_path() / "elsewhere.json"));
    ::close(held);
    // Closing the only descriptor dropped the lock, and a refused claim can be tried again without
    // a Release first.
    EXPECT_TRUE(DataFolder::Claim(dir)) << "the first game has gone";
    EXPECT_TRUE(DataFolder::Write(dir / "a.json", "1"));
}

}  // namespace
