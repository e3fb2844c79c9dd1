#include "game/board/LevelPack.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "CommandRun.h"
#include "TestFolder.h"
#include "TokenPlay.h"
#include "app/PackCommand.h"
#include "engine/core/AssetDir.h"
#include "game/flow/GameContent.h"
#include "game/flow/PackSession.h"
#include "game/services/LevelRecords.h"
#include "game/services/PackLibrary.h"
#include "headless/HeadlessGame.h"
#include "headless/PlayToken.h"

namespace Zentrel {
namespace {

using nlohmann::json;

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::filesystem::path Shipped(int n) {
    char name[32];
    std::snprintf(name, sizeof name, "level%02d.json", n);
    return Engine::AssetDir::Root() / "levels" / name;
}

// Level packs through the commands and the whole game, each test with a data folder of its own.
class LevelPackTest : public ::testing::Test {
protected:
    void SetUp() override { dir = Testing::MakeTestFolder("zentrel-packs"); }
    void TearDown() override {
        game.reset();
        std::filesystem::remove_all(dir);
    }

    using Result = Testing::CommandResult;
    static Result Command(const std::vector<std::string>& args) {
        return Testing::RunCommandLine(args, &App::PackCommand::Run);
    }
    void Start(std::optional<LevelPack> pack = std::nullopt, std::optional<int> level = {}) {
        game.reset();
        game = std::make_unique<App::HeadlessGame>(GameContent::Shipped(), dir, std::nullopt, level,
                                                   std::vector<float>{App::HeadlessGame::kFrame},
                                                   GameMode::Game, std::move(pack));
    }
    json Play(const std::string& tokens) {
        Zentrel::Testing::PlayTokens(*game, tokens);
        return json::parse(game->StateJson(true));
    }
    LevelPack Make() {
        const std::string file = (dir / "three.json").string();
        const Result made =
            Command({"pack", "make", "--title", "Three", "--author", "Tess", Shipped(1).string(),
                     Shipped(2).string(), Shipped(3).string(), "--out", file});
        EXPECT_EQ(made.status, 0) << made.err;
        std::string error;
        std::optional<LevelPack> pack = LevelPack::Load(file, error);
        EXPECT_TRUE(pack) << error;
        return pack.value_or(LevelPack{});
    }

    std::filesystem::path dir;
    std::unique_ptr<App::HeadlessGame> game;
};

// A pack made from level files reads back with its title, author and levels in order, passes
// the levels' checks, and plays to its end: each solve kept in the pack's own records, the
// shipped levels' progress and records untouched, and the way back to them at the end.
TEST_F(LevelPackTest, AMadePackReadsBackAndPlaysToItsEndWithRecordsOfItsOwn) {
    const LevelPack pack = Make();
    ASSERT_EQ(pack.levels.size(), 3u);
    EXPECT_EQ(pack.title, "Three");
    EXPECT_EQ(pack.author, "Tess");
    std::string error;
    for (int n = 1; n <= 3; ++n)
        EXPECT_TRUE(pack.levels[static_cast<size_t>(n - 1)].SameBoard(
            GameLevel::Load(Shipped(n), error).value()))
            << n;
    const Result checked = Command({"pack", "check", (dir / "three.json").string()});
    EXPECT_EQ(checked.status, 0) << checked.out << checked.err;
    EXPECT_NE(checked.out.find("all levels pass"), std::string::npos) << checked.out;

    Start(pack);
    json state = Play("right");
    EXPECT_EQ(state["pack"], "Three");
    EXPECT_EQ(state["level"], 2);
    EXPECT_EQ(state["savedCurrentLevel"], 1) << "the shipped levels' progress stays";
    Start(pack);  // a new run goes on where the pack was left
    state = Play("right,down");
    EXPECT_EQ(state["level"], 3);
    state = Play("down,left,down");
    EXPECT_FALSE(state.contains("pack")) << "the end of the pack leads back to the game's levels";
    EXPECT_EQ(state["message"], "Pack finished: Three");
    game.reset();

    const std::string text = ReadFile(dir / LevelRecords::kFileName);
    std::map<int, LevelRecord> shipped;
    std::map<std::string, LevelRecords::Records> packs;
    std::string reason;
    ASSERT_TRUE(LevelRecords::Parse(text, shipped, packs, reason)) << reason;
    EXPECT_TRUE(LevelRecords::Parse(text, shipped, reason)) << "the shipped list reads as ever";
    for (const auto& [n, r] : shipped) EXPECT_FALSE(r.solved) << n;
    ASSERT_EQ(packs.count(pack.Key()), 1u) << text;
    const LevelRecords::Records& kept = packs[pack.Key()];
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept.at(1).bestSolution, "right");
    EXPECT_EQ(kept.at(2).bestSolution, "right,down");
    EXPECT_EQ(kept.at(3).bestSolution, "down,left,down");
    EXPECT_EQ(kept.at(1).attempts, 1);
}

// A file that is no pack is refused whole, naming the file and the field; a damaged level in a
// pack is left out with its reason and the others play.
TEST_F(LevelPackTest, DamagedPacksAreRefusedWithAMessageAndADamagedLevelOnItsOwn) {
    const std::string level = ReadFile(Shipped(1));
    const struct {
        const char* what;
        std::string text;
        const char* names;
    } cases[] = {
        {"not JSON", "{\"version\":1,", "not valid JSON"},
        {"a newer version",
         "{\"version\":2,\"title\":\"T\",\"author\":\"A\",\"levels\":[" + level + "]}",
         "version 2"},
        {"no title", "{\"version\":1,\"author\":\"A\",\"levels\":[" + level + "]}", "\"title\""},
        {"a title of two lines",
         "{\"version\":1,\"title\":\"a\\nb\",\"author\":\"A\",\"levels\":[" + level + "]}",
         "\"title\""},
        {"no levels", "{\"version\":1,\"title\":\"T\",\"author\":\"A\",\"levels\":[]}",
         "\"levels\""},
        {"only damaged levels",
         "{\"version\":1,\"title\":\"T\",\"author\":\"A\",\"levels\":[{\"moveCount\":3}]}",
         "level 1"},
        {"too large", std::string(LevelPack::kMaxFileSize + 1, ' '), "larger than"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path file = dir / "bad.json";
        std::ofstream(file, std::ios::binary) << c.text;
        std::string error;
        EXPECT_FALSE(LevelPack::Load(file, error));
        EXPECT_EQ(error.rfind(file.string(), 0), 0u) << error;
        EXPECT_NE(error.find(c.names), std::string::npos) << error;
        const Result checked = Command({"pack", "check", file.string()});
        EXPECT_EQ(checked.status, 2);
    }
    std::string error;
    std::filesystem::create_symlink(Shipped(1), dir / "link.json");
    EXPECT_FALSE(LevelPack::Load(dir / "link.json", error));
    EXPECT_NE(error.find("link"), std::string::npos) << error;
    EXPECT_FALSE(LevelPack::Load(dir, error));
    EXPECT_NE(error.find("folder"), std::string::npos) << error;

    std::ofstream(dir / "half.json", std::ios::binary)
        << "{\"version\":1,\"title\":\"Half\",\"author\":\"A\",\"levels\":[{\"moveCount\":\"x\"},"
        << level << "]}";
    std::optional<LevelPack> half = LevelPack::Load(dir / "half.json", error);
    ASSERT_TRUE(half) << error;
    EXPECT_EQ(half->levels.size(), 1u);
    ASSERT_EQ(half->refused.size(), 1u);
    EXPECT_NE(half->refused[0].find("level 1"), std::string::npos) << half->refused[0];
    const Result checked = Command({"pack", "check", (dir / "half.json").string()});
    EXPECT_EQ(checked.status, 1) << "the left-out level is a failure of the pack";
}

// The level select's page lists the data folder's packs, a damaged one with its reason and no
// way to play it; the good one plays, and the page's back button returns to the game's levels.
TEST_F(LevelPackTest, ThePacksPageListsThePacksAndPlaysOne) {
    std::filesystem::create_directories(dir / "packs");
    Make();
    std::filesystem::copy_file(dir / "three.json", dir / "packs" / "b.json");
    std::ofstream(dir / "packs" / "a.json", std::ios::binary) << "{\"version\":1,";
    Start();
    // Keys reach the page too: on a first level neither arrow can be used, so down leads there.
    json state = Play("menu,down");
    EXPECT_EQ(state["selected"], "packs");
    state = Play("submit");
    EXPECT_TRUE(state["packsOpen"].get<bool>());
    EXPECT_EQ(state["selected"], "packplay2") << "the first pack that can be played";
    std::string warning;
    std::vector<App::PlayToken> tokens;
    std::string error;
    ASSERT_TRUE(App::PlayToken::Parse("click:packplay1", tokens, error));
    EXPECT_FALSE(game->Apply(tokens[0], &warning)) << "a damaged pack has no play button";
    state = Play("submit");
    EXPECT_EQ(state["pack"], "Three");
    EXPECT_EQ(state["level"], 1);
    EXPECT_FALSE(state["packsOpen"].get<bool>());
    state = Play("menu,click:packs,click:packsshipped");
    EXPECT_FALSE(state.contains("pack"));
}

// A pack's level with a designer's solution offers it, once confirmed, until the player solves the
// level; then the button plays the player's own best instead, without asking.
TEST_F(LevelPackTest, APacksDesignersSolutionIsOfferedUntilThePlayerSolvesTheLevel) {
    LevelPack pack = Make();
    pack.levels[2].designerSolution = "down,left,down";
    Start(pack, 3);
    json state = Play("menu,click:replay");
    EXPECT_EQ(state["message"], "Show the designer's solution?");
    state = Play("click:replay");
    EXPECT_TRUE(state["replaying"].get<bool>());
    for (int i = 0; i < 600 && state["replaying"].get<bool>(); ++i) {
        game->StepFor(0.1f);
        state = json::parse(game->StateJson(true));
    }
    EXPECT_FALSE(state["record"]["solved"].get<bool>()) << "watching is not solving";
    game->Settle();  // the level opens again for the player
    state = Play("down,left,down");
    EXPECT_EQ(state["message"], "Pack finished: Three");
    Start(pack, 3);
    state = Play("menu,click:replay");
    EXPECT_TRUE(state["message"].is_null());
    EXPECT_TRUE(state["replaying"].get<bool>()) << "the player's own best, at once";
}

// "My levels" gathers the chosen levels, in the order chosen, into a pack in packs/.
TEST_F(LevelPackTest, MyLevelsMakesAPackOfTheChosenLevels) {
    game = std::make_unique<App::HeadlessGame>(
        GameContent::Shipped(), dir, std::nullopt, std::nullopt,
        std::vector<float>{App::HeadlessGame::kFrame}, GameMode::SandboxEdit);
    Play(
        "pick:WallDefault,cell:3:3,brush,release,click:mylevels,click:levelsclose,"
        "paste:0496MS6H633R605KQY6NJ,click:mylevels");
    json state = Play("click:makepack");
    EXPECT_EQ(state["editorMessage"],
              "No pack written: Choose the levels of the pack first (Pick)");
    // The newest first: row 1 is level 1 from its code, row 2 the wall.
    state = Play("click:pick1,click:pick2,click:makepack");
    std::vector<std::filesystem::path> made;
    for (const auto& e : std::filesystem::directory_iterator(dir / "packs"))
        made.push_back(e.path());
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(state["editorMessage"], "Pack written: " + made[0].filename().string());
    std::string error;
    const std::optional<LevelPack> pack = LevelPack::Load(made[0], error);
    ASSERT_TRUE(pack) << error;
    ASSERT_EQ(pack->levels.size(), 2u);
    EXPECT_TRUE(pack->levels[0].SameBoard(GameLevel::Load(Shipped(1), error).value()));
    EXPECT_NE(pack->levels[1].entityData.find("W0"), std::string::npos);
}

}  // namespace
}  // namespace Zentrel
