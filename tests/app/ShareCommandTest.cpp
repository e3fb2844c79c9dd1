/*
 * Runs the share command through the shared command-line runner and checks its status, its two
 * output texts and the files it writes. One test takes a level file to a code and back and
 * compares the bytes. The other goes through a table of bad command lines, each of which must end
 * in a refusal. The fixture gives each test its own folder for decoded files and removes it
 * afterwards.
 */
#include "app/ShareCommand.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "CommandRun.h"
#include "TestFolder.h"
#include "engine/core/AssetDir.h"

namespace Zentrel::App {
namespace {

using Result = Testing::CommandResult;

Result Share(const std::vector<std::string>& args) {
    return Testing::RunCommandLine(args, &ShareCommand::Run);
}

// Binary mode keeps the comparison byte for byte. A file that cannot be opened reads as an empty
// string.
std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ShareCommandTest : public ::testing::Test {
protected:
    void SetUp() override { folder = Testing::MakeTestFolder("zentrel-share"); }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
};

TEST_F(ShareCommandTest, EncodeThenDecodeWritesTheSameFile) {
    const std::string source = (Engine::AssetDir::Root() / "levels" / "level58.json").string();
    Result encoded = Share({"share", "encode", "--level-file", source});
    ASSERT_EQ(encoded.status, 0) << encoded.err;
    ASSERT_FALSE(encoded.out.empty());
    // Drops the last character, which ends the printed line and is no part of the code. The check
    // above makes sure there is one to drop.
    const std::string code = encoded.out.substr(0, encoded.out.size() - 1);
    const auto file = folder / "back.json";
    Result decoded = Share({"share", "decode", code, "--out", file.string()});
    ASSERT_EQ(decoded.status, 0) << decoded.err;
    EXPECT_EQ(Read(file), Read(source));
    // A shipped level by its number gives the code of its file.
    EXPECT_EQ(Share({"share", "encode", "--level", "58"}).out, encoded.out);
}

TEST_F(ShareCommandTest, RefusesAndWritesNothing) {
    const std::string source = std::string(ZENTREL_FIXTURE_DIR) + "/levels/two_turns.json";
    std::string code = Share({"share", "encode", "--level-file", source}).out;
    code.pop_back();
    // An 'A' becomes 'B' and anything else becomes 'A', so the code surely changes but still holds
    // only letters and digits there. It thus gets past the character check and is refused as
    // damaged.
    code[code.size() / 2] = code[code.size() / 2] == 'A' ? 'B' : 'A';
    const auto file = folder / "never.json";
    const struct {
        std::vector<std::string> args;
        std::string says;
    } refused[] = {
        {{"share", "decode", code, "--out", file.string()}, "damaged"},
        {{"share", "decode", "hello!", "--out", file.string()}, "letters and digits only"},
        {{"share", "decode", "--out", file.string()}, "needs a CODE"},
        {{"share", "decode", code}, "needs a CODE and --out"},
        {{"share"}, "encode or decode"},
        {{"share", "encode"}, "needs --level"},
        {{"share", "encode", "--level-file", (folder / "missing.json").string()}, "cannot be read"},
        {{"share", "encode", "--level-file",
          std::string(ZENTREL_FIXTURE_DIR) + "/levels/broken.json"},
         "not valid JSON"},
    };
    for (const auto& r : refused) {
        Result result = Share(r.args);
        EXPECT_EQ(result.status, 2) << r.says;
        EXPECT_NE(result.err.find(r.says), std::string::npos) << result.err;
        EXPECT_TRUE(result.out.empty());
    }
    // The decode rows that name an output share this one path, so a single check after the loop
    // covers them.
    EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace Zentrel::App
