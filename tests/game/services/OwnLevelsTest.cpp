#include "game/services/OwnLevels.h"

#include <fstream>
#include <map>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "TestFolder.h"
#include "TokenPlay.h"
#include "game/flow/GameContent.h"
#include "headless/HeadlessGame.h"
#include "headless/PlayToken.h"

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
        Zentrel::Testing::PlayTokens(*game, tokens);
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

TEST_F(OwnLevelsTest, ACopiedCodeOpensTheSameLevelAndADamagedOneChangesNothing) {
    Start();
    Play(std::string(kPlayable) + ",pick:WallPipe,cell:4:4,brush,release,minus");
    const nlohmann::json made = Play("click:copycode");
    const std::string code = made["clipboard"];
    ASSERT_FALSE(code.empty());
    EXPECT_NE(made["editorMessage"].get<std::string>().find(code), std::string::npos);

    Play("sandbox,sandbox");  // a fresh editor; the level made is kept on the way
    std::string damaged = code;
    damaged[5] = damaged[5] == 'K' ? 'M' : 'K';
    nlohmann::json state = Play("paste:" + damaged);
    EXPECT_NE(state["editorMessage"].get<std::string>().find("damaged"), std::string::npos);
    EXPECT_TRUE(state["pieces"].empty());
    EXPECT_TRUE(state["characters"].empty());

    state = Play("click:mylevels,paste:" + code);
    EXPECT_FALSE(state["ownLevelsOpen"]) << "the page goes when a pasted level opens";
    EXPECT_EQ(state["mode"], "SandboxEdit");
    EXPECT_EQ(state["pieces"], made["pieces"]);
    EXPECT_EQ(state["characters"], made["characters"]);
    EXPECT_EQ(state["budget"], 4);
    EXPECT_EQ(state["ownLevels"], 1) << "the empty board it replaced is nothing to keep";
    EXPECT_EQ(Play("playpause")["ownLevels"], 2) << "a pasted level is kept as a level of its own";
}

TEST_F(OwnLevelsTest, MyLevelsOpensPlaysAndDeletesAfterAskingOnce) {
    OwnLevels::clock = [] { return std::chrono::system_clock::time_point{}; };
    Start();
    Play(std::string(kPlayable) + ",sandbox,sandbox,pick:WallDefault,cell:3:3,brush,release");
    nlohmann::json state = Play("click:mylevels");
    EXPECT_TRUE(state["ownLevelsOpen"]);
    EXPECT_EQ(state["ownLevels"], 2) << "the board being drawn is kept when the list opens";
    // The newest first: the wall alone, then the playable level.
    state = Play("click:open2");
    EXPECT_FALSE(state["ownLevelsOpen"]);
    EXPECT_EQ(state["mode"], "SandboxEdit");
    EXPECT_EQ(state["characters"].size(), 2u);
    EXPECT_EQ(state["pieces"].size(), 2u);

    state = Play("click:mylevels,click:play2");
    EXPECT_EQ(state["mode"], "SandboxPlay");
    EXPECT_EQ(state["ownLevels"], 2) << "opening a kept level makes no new file";
    // A level that cannot be play-tested only opens.
    state = Play("playpause,click:mylevels,click:play1");
    EXPECT_EQ(state["mode"], "SandboxEdit");
    EXPECT_EQ(state["pieces"].size(), 1u);

    state = Play("click:mylevels,click:delete2");
    EXPECT_EQ(state["ownLevels"], 2) << "the first press only asks";
    state = Play("click:delete1,click:delete2");
    EXPECT_EQ(state["ownLevels"], 2) << "another button asks again";
    state = Play("click:delete2");
    EXPECT_EQ(state["ownLevels"], 1);
    EXPECT_TRUE(state["ownLevelsOpen"]);
    EXPECT_EQ(Read(OwnLevels::List()[0].file).characterPositions.size(), 0u);
}

// The level on the board, deleted from the list, stays deleted: through play-tests, the end of the
// run and a new run. Drawn on afterwards it is a new level, kept again.
TEST_F(OwnLevelsTest, ADeletedLevelOnTheBoardDoesNotComeBack) {
    auto files = [this] {
        int n = 0;
        for (const auto& e : std::filesystem::directory_iterator(dir / "levels"))
            n += e.path().extension() == ".json";
        return n;
    };
    for (bool drawAfter : {false, true}) {
        SCOPED_TRACE(drawAfter ? "drawn on after the delete" : "left as it was");
        Start();
        Play(std::string(kPlayable) + ",playpause,playpause");
        ASSERT_EQ(files(), 1);
        nlohmann::json state = Play("click:mylevels,click:delete1,click:delete1");
        EXPECT_EQ(state["ownLevels"], 0);
        EXPECT_EQ(files(), 0);
        state = Play("click:levelsclose,playpause,playpause");
        EXPECT_EQ(state["ownLevels"], 0) << "a play-test does not bring it back";
        if (drawAfter) Play("pick:WallDefault,cell:4:4,brush,release");
        game.reset();
        EXPECT_EQ(files(), drawAfter ? 1 : 0);
        Start(GameMode::Game);
        EXPECT_EQ(OwnLevels::List().size(), drawAfter ? 1u : 0u);
        game.reset();
        std::filesystem::remove_all(dir / "levels");
        std::filesystem::create_directories(dir / "levels");
    }
}

// Keys and pads reach the share buttons and every button of the "My levels" page: M, C and V
// (the pad's Select and stick presses) press the side buttons, and on the page the arrows or the
// pad walk its buttons and confirm presses the one lit.
TEST_F(OwnLevelsTest, KeysAndPadsReachTheShareButtonsAndMyLevels) {
    OwnLevels::clock = [] { return std::chrono::system_clock::time_point{}; };
    Start();
    nlohmann::json state = Play(std::string(kPlayable) + ",key:c");
    const std::string code = state["clipboard"];
    EXPECT_FALSE(code.empty()) << "C copies the share code";
    Play("sandbox,sandbox,pick:WallDefault,cell:3:3,brush,release");
    state = Play("key:m");
    ASSERT_TRUE(state["ownLevelsOpen"]);
    ASSERT_EQ(state["ownLevels"], 2);
    // Opened by a key, the first row's open is lit; down, then confirm, opens the second level.
    state = Play("down,submit");
    EXPECT_FALSE(state["ownLevelsOpen"]);
    EXPECT_EQ(state["characters"].size(), 2u) << "the playable level is on the board";
    EXPECT_EQ(state["pieces"].size(), 2u);

    // A pad: Select opens the page, right twice lights delete, south asks and south deletes.
    state = Play("pad:select,pad:dpad/right,pad:dpad/right,pad:buttonSouth");
    EXPECT_EQ(state["ownLevels"], 2) << "the first press only asks";
    state = Play("pad:buttonSouth");
    EXPECT_EQ(state["ownLevels"], 1);
    // Down to the foot lights Make pack, under delete; Close, left of it, closes the page. Select
    // opens it and Select closes it.
    state = Play("pad:dpad/down,pad:dpad/down,pad:dpad/left,pad:buttonSouth");
    EXPECT_FALSE(state["ownLevelsOpen"]);
    EXPECT_TRUE(Play("pad:select")["ownLevelsOpen"]);
    EXPECT_FALSE(Play("pad:select")["ownLevelsOpen"]);

    // V opens the code on the clipboard.
    state = Play("clean:1.5,key:v");
    EXPECT_EQ(state["characters"].size(), 2u);
    EXPECT_EQ(state["clipboard"], code);
}

// Beside the share buttons stand the keys or pad buttons that press them, as for the others.
TEST_F(OwnLevelsTest, TheShareButtonsShowWhatPressesThem) {
    Start();
    auto shown = [](const nlohmann::json& state) {
        std::map<std::string, std::string> out;
        for (const auto& p : state["prompts"]) {
            const std::string button = p["button"];
            if (button == "mylevels" || button == "copycode" || button == "pastecode")
                out[button] = p["label"].is_string() ? p["label"].get<std::string>()
                                                     : p["picture"].get<std::string>();
        }
        return out;
    };
    EXPECT_EQ(shown(Play("key:m,key:m")),
              (std::map<std::string, std::string>{
                  {"copycode", "C"}, {"mylevels", "M"}, {"pastecode", "V"}}));
    EXPECT_EQ(shown(Play("pad:select,pad:select")),
              (std::map<std::string, std::string>{{"copycode", "prompt_pad_lstick_press"},
                                                  {"mylevels", "prompt_pad_select"},
                                                  {"pastecode", "prompt_pad_rstick_press"}}));
}

TEST_F(OwnLevelsTest, TheVerdictFollowsTheBoard) {
    Start();
    EXPECT_EQ(Play(kPlayable)["verdict"], "Solvable in 1 move");
    // A wall in the left character's way: no longer one move, and with one heart none at all.
    const nlohmann::json walled = Play("pick:WallDefault,cell:2:4,brush,release");
    EXPECT_NE(walled["verdict"], "Solvable in 1 move");
    EXPECT_EQ(Play("minus,minus,minus,minus")["verdict"], "No solution within 1 move");
    EXPECT_EQ(Play("playpause")["verdict"], "No solution within 1 move");
    EXPECT_EQ(Play("playpause,pick:Diamond,cell:10:5,eraser,release")["verdict"],
              "Place a character and a diamond on each side");
    EXPECT_EQ(Play("sandbox")["verdict"], nullptr);
}

}  // namespace
}  // namespace Zentrel
