#include "game/services/OwnLevels.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "TestFolder.h"
#include "app/HeadlessGame.h"
#include "app/PlayToken.h"
#include "game/flow/GameContent.h"

namespace Zentrel {
namespace {

// The player's own levels as the editor keeps them, through a whole game with a data folder of
// its own.
class OwnLevelsTest : public ::testing::Test {
protected:
    void SetUp() override { dir = Testing::MakeTestFolder("zentrel-own-levels"); }
    void TearDown() override {
        game.reset();
        OwnLevels::clock = [] { return std::chrono::system_clock::now(); };
        std::filesystem::remove_all(dir);
    }

    void Start(GameMode mode = GameMode::SandboxEdit) {
        game = std::make_unique<App::HeadlessGame>(
            GameContent::Shipped(), dir, std::nullopt, std::nullopt,
            std::vector<float>{App::HeadlessGame::kFrame}, mode);
    }
    nlohmann::json Play(const std::string& tokens) {
        std::vector<App::PlayToken> parsed;
        std::string error;
        EXPECT_TRUE(App::PlayToken::Parse(tokens, parsed, error)) << error;
        for (const auto& t : parsed) {
            std::string warning;
            EXPECT_TRUE(game->Apply(t, &warning)) << t.text << ": " << warning;
            game->Settle();
        }
        return nlohmann::json::parse(game->StateJson(true));
    }
    static GameLevel Read(const std::filesystem::path& file) {
        std::string error;
        auto level = GameLevel::Load(file, error);
        EXPECT_TRUE(level) << error;
        return level.value_or(GameLevel{});
    }

    // Two characters and two diamonds: a level that can be play-tested.
    static constexpr const char* kPlayable =
        "pick:Character,cell:2:2,brush,release,cell:10:2,brush,release,"
        "pick:Diamond,cell:2:5,brush,release,cell:10:5,brush,release";

    std::filesystem::path dir;
    std::unique_ptr<App::HeadlessGame> game;
};

TEST_F(OwnLevelsTest, ALevelMadeInTheEditorSurvivesQuittingTheGame) {
    Start();
    Play(kPlayable);
    Play("playpause,up,playpause");  // kept at the switch to play-testing, then edited further
    Play("pick:WallDefault,cell:4:4,brush,release");
    ASSERT_EQ(OwnLevels::List().size(), 1u);
    game.reset();  // the game ends in the editor

    Start(GameMode::Game);
    const auto kept = OwnLevels::List();
    ASSERT_EQ(kept.size(), 1u) << "one level, one file, however often it was play-tested";
    EXPECT_EQ(kept[0].file.parent_path(), dir / "levels");
    const GameLevel level = Read(kept[0].file);
    ASSERT_EQ(level.characterPositions.size(), 2u);
    EXPECT_EQ(level.characterPositions[0], Engine::Vec2(-5.5f, -1.5f));
    EXPECT_EQ(level.characterPositions[1], Engine::Vec2(2.5f, -1.5f));
    // The wall drawn after the last play-test is there too, in row 3 from the top.
    EXPECT_EQ(level.entityData.substr(3 * 49 + 4 * 3, 2), "W0") << level.entityData;
    EXPECT_EQ(level.entityData.substr(2 * 49 + 2 * 3, 2), "D0") << level.entityData;
}

TEST_F(OwnLevelsTest, TheBoardIsKeptBeforeTheGameReplacesItAndAnEmptyOneIsNot) {
    // Every level made in the same second: each gets a name of its own.
    OwnLevels::clock = [] { return std::chrono::system_clock::time_point{}; };
    Start();
    Play("sandbox");  // back to the game with nothing drawn
    EXPECT_TRUE(OwnLevels::List().empty());
    Play("sandbox,pick:Diamond,cell:3:3,brush,release,sandbox");
    ASSERT_EQ(OwnLevels::List().size(), 1u);
    EXPECT_NE(Read(OwnLevels::List()[0].file).entityData.find("D0"), std::string::npos);
    // A new level after each return to the game: a file of its own.
    Play("sandbox,pick:WallPipe,cell:4:4,brush,release,sandbox");
    Play("sandbox,pick:WallPipe,cell:5:4,brush,release,sandbox");
    const auto kept = OwnLevels::List();
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[0].name.substr(kept[0].name.size() - 2), " 3");  // the newest first
    EXPECT_EQ(kept[1].name.substr(kept[1].name.size() - 2), " 2");
}

}  // namespace
}  // namespace Zentrel
