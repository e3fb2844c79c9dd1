/*
 * Runs the generate and check-levels commands and judges them by exit status, printed text and the
 * files left on disk. The tests go through one helper that picks the command, and each works in a
 * folder of its own that is removed afterwards. What the generator writes is fed to the checker,
 * first untouched and then altered so that the checker must object. Status 0 means success, 1 a
 * level file that fails its checks, and 2 input that is refused.
 */
#include "app/GenerateCommand.h"

#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "CommandRun.h"
#include "TestFolder.h"
#include "app/CheckLevelsCommand.h"

namespace Zentrel::App {
namespace {

using Result = Testing::CommandResult;

// Anything but generate goes to CheckLevelsCommand, so the play rows in the last test never start
// a game; they are there for the refusal of their options.
Result Command(const std::vector<std::string>& args) {
    return Testing::RunCommandLine(
        args, [](const CommandLine& cl, std::ostream& out, std::ostream& err) {
            return cl.command == "generate" ? GenerateCommand::Run(cl, out, err)
                                            : CheckLevelsCommand::Run(cl, out, err);
        });
}

// Binary mode keeps line endings as they are, which the byte-for-byte comparison needs. A file
// that cannot be opened reads as an empty string.
std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class GenerateCommandTest : public ::testing::Test {
protected:
    void SetUp() override { folder = Testing::MakeTestFolder("zentrel-generate-test"); }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
};

// The same seed writes the same file, byte for byte, in this build and in the one that wrote
// the fixtures (the release build, without sanitizers).
TEST_F(GenerateCommandTest, TheSameSeedWritesTheSameLevelFile) {
    for (const char* band : {"easy", "hard"}) {
        const Result r = Command(
            {"generate", "--difficulty", band, "--seed", "11", "--out", (folder / band).string()});
        ASSERT_EQ(r.status, 0) << r.err;
        // The name is built from band and seed: easy with seed 11 is looked for as easy-11.json,
        // in the new folder and among the fixtures.
        const std::string name = std::string(band) + "-11.json";
        EXPECT_EQ(Read(folder / band / name),
                  Read(std::filesystem::path(ZENTREL_FIXTURE_DIR) / "generated" / name));
    }
}

// What generate writes passes check-levels' checks of a generated level; a file changed by hand
// does not.
TEST_F(GenerateCommandTest, CheckLevelsProvesWhatItWritesAndCatchesAChangedFile) {
    const Result made = Command({"generate", "--difficulty", "medium", "--seed", "5", "--count",
                                 "2", "--out", folder.string()});
    ASSERT_EQ(made.status, 0) << made.err;
    const Result checked = Command({"check-levels", "--generated", folder.string()});
    EXPECT_EQ(checked.status, 0) << checked.out;
    EXPECT_NE(checked.out.find("all 2 generated levels pass"), std::string::npos) << checked.out;

    nlohmann::json file = nlohmann::json::parse(Read(folder / "medium-5.json"));
    file["moveCount"] = file["moveCount"].get<int>() + 1;
    // The temporary stream closes at the end of the statement, so the whole text is written before
    // the checker runs.
    std::ofstream(folder / "medium-5.json") << file.dump();
    // Taking the extra move back leaves the difficulty as the only change to the level, so
    // medium-6.json can fail only for its band.
    file["moveCount"] = file["moveCount"].get<int>() - 1;
    file["generated"]["difficulty"] = "hard";
    std::ofstream(folder / "medium-6.json") << file.dump();
    const Result broken = Command({"check-levels", "--generated", folder.string()});
    EXPECT_EQ(broken.status, 1);
    EXPECT_NE(broken.out.find("medium-5.json  FAIL: loose budget"), std::string::npos)
        << broken.out;
    // Both messages are looked for in the output of one run: a failing file must not end the check
    // of the others.
    EXPECT_NE(broken.out.find("medium-6.json  FAIL: its figures do not put it in the band hard"),
              std::string::npos)
        << broken.out;

    // A FIFO named like a level is named, not waited on; a link is not followed.
    std::filesystem::remove(folder / "medium-6.json");
    // Opening a FIFO for reading blocks until a writer comes, and none does here, so the file type
    // has to be looked at before opening.
    ASSERT_EQ(::mkfifo((folder / "medium-7.json").c_str(), 0600), 0);
    // The target exists and is a regular file, so this message needs a look at the link itself,
    // not at what it points to.
    std::filesystem::create_symlink(folder / "medium-5.json", folder / "medium-8.json");
    const Result odd = Command({"check-levels", "--generated", folder.string()});
    EXPECT_EQ(odd.status, 1);
    EXPECT_NE(odd.out.find("medium-7.json  FAIL: is not a regular file"), std::string::npos)
        << odd.out;
    EXPECT_NE(odd.out.find("medium-8.json  FAIL: is a link"), std::string::npos) << odd.out;
}

TEST_F(GenerateCommandTest, BadInputIsRefusedWithAClearMessage) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // Messages are matched as parts of the error text. 2027-02-30 has the right form but is no
    // real day, and the last row relies on the folder still being empty.
    const std::vector<Case> cases{
        {{"generate"}, "generate needs --difficulty easy, medium or hard"},
        {{"generate", "--difficulty", "brutal"},
         "--difficulty must be easy, medium or hard, not brutal"},
        {{"generate", "--difficulty", "easy", "--seed", "-3"}, "--seed must be a seed"},
        {{"generate", "--difficulty", "easy", "--count", "0"}, "--count must be a whole number"},
        {{"play", "--daily", "2027-02-30"}, "--daily must be a date YYYY-MM-DD, not 2027-02-30"},
        {{"play", "--endless", "x"}, "--endless must be a seed"},
        {{"play", "--endless", "4", "--level", "3"}, "cannot be used together"},
        {{"check-levels", "--generated", folder.string()}, "no generated level files"},
    };
    for (const Case& c : cases) {
        const Result r = Command(c.args);
        EXPECT_EQ(r.status, 2) << c.args.back();
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

}  // namespace
}  // namespace Zentrel::App
