#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/AssetDir.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/InputEvent.h"
#include "engine/render/SpriteRenderer.h"
#include "game/flow/Director.h"
#include "game/flow/LevelManager.h"
#include "game/menus/ComponentButton.h"
#include "game/menus/LayerMenu.h"
#include "game/presentation/LevelAnimation.h"
#include "game/services/LevelRecords.h"
#include "game/services/SolutionReplay.h"
#include "headless/HeadlessGame.h"
#include "headless/PlayToken.h"

#include "TestFolder.h"

namespace Zentrel {

namespace {

using App::HeadlessGame;
using nlohmann::json;

// Level 3 is solved in three turns, down, left, down; the record of a first run keeps them.
class SolutionReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = Testing::MakeTestFolder("zentrel-replay");
        Open();
        for (char d : {'D', 'L', 'D'}) game->Move(d), game->Settle();
        ASSERT_EQ(game->solvedCount(), 1);
        ASSERT_TRUE(game->Settle());
        Open();
    }
    void TearDown() override {
        game.reset();
        std::filesystem::remove_all(dir);
    }
    void Open() {
        game.reset();
        game = std::make_unique<HeadlessGame>(GameContent::Shipped(), dir, std::nullopt, 3);
    }
    json State() const { return json::parse(game->StateJson(true)); }
    void Apply(const std::string& tokens) {
        std::vector<App::PlayToken> list;
        std::string error;
        ASSERT_TRUE(App::PlayToken::Parse(tokens, list, error)) << error;
        for (const auto& t : list) {
            std::string warning;
            ASSERT_TRUE(game->Apply(t, &warning)) << warning;
            ASSERT_TRUE(game->Settle());
        }
    }
    // Frames until `done`, at most `seconds` of game time.
    bool StepUntil(const std::function<bool()>& done, float seconds) {
        const float end = Engine::Time::time() + seconds;
        while (!done() && Engine::Time::time() < end) game->StepFor(HeadlessGame::kFrame);
        return done();
    }
    std::string Board() const {
        json j = State();
        return j["characters"].dump() + j["pieces"].dump() + std::to_string(j["budget"].get<int>());
    }

    std::filesystem::path dir;
    std::unique_ptr<HeadlessGame> game;
};

}  // namespace

// From the level select the solution plays itself through the move driver, one turn after the
// other on the undo list, up to the solve; the solve opens no level and counts nothing; then the
// level is the player's again, at its start.
TEST_F(SolutionReplayTest, TheBestSolutionPlaysThroughAndGivesTheLevelBack) {
    const std::string start = Board();
    const json record = State()["record"];
    Apply("menu,click:replay");
    EXPECT_TRUE(State()["replaying"].get<bool>());
    EXPECT_EQ(State()["context"], "GameContext") << "the menu folds away";
    EXPECT_EQ(Board(), start);
    for (int turn = 1; turn <= 3; ++turn) {
        ASSERT_TRUE(StepUntil([&] { return game->UndoDepth() == turn; }, 5)) << "turn " << turn;
        const SolutionReplay& replay = *SolutionReplay::instance;
        EXPECT_EQ(replay.played(), static_cast<size_t>(turn));
    }
    ASSERT_TRUE(StepUntil([] { return LevelManager::collectedDiamonds == 2; }, 5));
    EXPECT_TRUE(State()["replaying"].get<bool>());
    ASSERT_TRUE(StepUntil([&] { return !State()["replaying"].get<bool>(); }, 10));
    ASSERT_TRUE(game->Settle());
    EXPECT_EQ(LevelManager::levelIndex, 3);
    EXPECT_EQ(State()["savedCurrentLevel"], 3);
    EXPECT_EQ(State()["record"], record) << "a replay is no attempt of the player's";
    EXPECT_EQ(Board(), start);
    EXPECT_EQ(game->solvedCount(), 1);
    Apply("down");
    EXPECT_EQ(game->UndoDepth(), 1) << "the player has the board again";
}

// Any key, pad button or click stops the play-back between turns or during one, and the board
// comes back at its start; the key that stops it does not move the characters as well.
TEST_F(SolutionReplayTest, AnyInputStopsItAndTheLevelStartsAgain) {
    const std::string start = Board();
    struct Case {
        const char* what;
        std::function<void(HeadlessGame&)> press;
    };
    const Case cases[] = {
        {"arrow key", [](HeadlessGame& g) { g.Move('U'); }},
        {"undo key", [](HeadlessGame& g) { g.Undo(); }},
        {"pad button",
         [](HeadlessGame& g) {
             g.input().QueueEvent(Engine::InputEvent::GamepadAdded(7, {"Pad", 0x045e, 0x02ea}));
             g.StepFor(HeadlessGame::kFrame);
             g.input().QueueEvent(
                 Engine::InputEvent::GamepadButtonDown(7, Engine::GamepadButton::West));
             g.StepFor(HeadlessGame::kFrame);
             g.input().QueueEvent(
                 Engine::InputEvent::GamepadButtonUp(7, Engine::GamepadButton::West));
             g.StepFor(HeadlessGame::kFrame);
         }},
        {"click on undo", [](HeadlessGame& g) { ASSERT_TRUE(g.Click("undo", 0)); }},
        {"touch",
         [](HeadlessGame& g) {
             g.input().QueueEvent(Engine::InputEvent::TouchDown(0, {960, 300}));
             g.StepFor(HeadlessGame::kFrame);
             g.input().QueueEvent(Engine::InputEvent::TouchUp(0, {960, 300}));
             g.StepFor(HeadlessGame::kFrame);
         }},
    };
    for (const Case& c : cases) {
        for (bool midTurn : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (midTurn ? " during a turn" : " between turns"));
            Apply("menu,click:replay");
            ASSERT_TRUE(StepUntil(
                [&] {
                    return game->UndoDepth() == 1 &&
                           (midTurn || !State()["characters"][0]["moving"].get<bool>());
                },
                5));
            c.press(*game);
            ASSERT_TRUE(game->Settle());
            EXPECT_FALSE(State()["replaying"].get<bool>());
            EXPECT_EQ(Board(), start);
            EXPECT_EQ(game->UndoDepth(), 0);
        }
    }
}

// The entry is usable only on a level whose record keeps a solved attempt's inputs; the keys
// reach it from the arrows above it.
TEST_F(SolutionReplayTest, TheEntryNeedsASolvedRecordAndTheKeysReachIt) {
    Apply("menu,wait:0.5");
    Engine::GameObject* g = Engine::Runtime::scene().Find("SolutionButton");
    ASSERT_NE(g, nullptr);
    ComponentButton& entry = *g->GetComponent<ComponentButton>();
    EXPECT_TRUE(entry.interactable());
    // Down from the top row to the level select, down again to the entry, and Enter.
    Apply("down,down,submit");
    EXPECT_TRUE(State()["replaying"].get<bool>());
    Apply("up");  // stops it
    EXPECT_FALSE(State()["replaying"].get<bool>());

    LevelRecords::Edit(3).bestSolution.clear();  // a record written before the inputs were kept
    Apply("menu,wait:0.5");
    EXPECT_FALSE(entry.interactable());
    std::string warning;
    game->Click("replay", 0, &warning);
    ASSERT_TRUE(game->Settle());
    EXPECT_FALSE(State()["replaying"].get<bool>());
    Apply("click:next,wait:0.5");  // the menu is still open
    EXPECT_EQ(LevelManager::levelIndex, 4);
    EXPECT_FALSE(entry.interactable()) << "level 4 is not solved";
}

// The play-back leaves the same board after each of its turns, and the level given back at the
// end, at 20 and at 240 frames a second with a long frame now and then.
TEST_F(SolutionReplayTest, ThePlayBackDoesNotDependOnTheFrameRate) {
    std::vector<std::vector<std::string>> runs;
    for (std::vector<float> frames :
         {std::vector<float>{1.0f / 20}, std::vector<float>{1.0f / 240, 1.0f / 240, 0.1f}}) {
        game.reset();
        game = std::make_unique<HeadlessGame>(GameContent::Shipped(), dir, std::nullopt, 3, frames);
        Apply("menu,click:replay");
        std::vector<std::string> boards;
        int seen = 0;
        ASSERT_TRUE(StepUntil(
            [&] {
                const bool resting = game->IsSettled();
                if (resting && game->UndoDepth() > seen) {
                    seen = game->UndoDepth();
                    boards.push_back(Board());
                }
                return !SolutionReplay::IsRunning();
            },
            20));
        ASSERT_TRUE(game->Settle());
        boards.push_back(Board());
        runs.push_back(boards);
    }
    EXPECT_EQ(runs[0].size(), 4u);
    EXPECT_EQ(runs[0], runs[1]);
}

TEST(LevelRecordsTest, AFileWithoutBestSolutionsStillLoads) {
    std::map<int, LevelRecord> out;
    std::string reason;
    ASSERT_TRUE(LevelRecords::Parse(
        R"({"Levels":[{"Level":4,"Solved":true,"FewestMoves":2,"Attempts":3,"HintsUsed":0,)"
        R"("Seconds":8.5,"FirstSolved":"2026-12-20"}]})",
        out, reason))
        << reason;
    EXPECT_TRUE(out.at(4).solved);
    EXPECT_EQ(out.at(4).bestSolution, "");
    // Present, it must still be text.
    EXPECT_FALSE(LevelRecords::Parse(
        R"({"Levels":[{"Level":4,"Solved":true,"FewestMoves":2,"Attempts":3,"HintsUsed":0,)"
        R"("Seconds":8.5,"FirstSolved":"2026-12-20","BestSolution":7}]})",
        out, reason));
}

}  // namespace Zentrel

namespace Zentrel {

// A best solution longer than the level allows is no solution of it: a damaged or hand-made
// record offers no play-back, however long it is.
TEST_F(SolutionReplayTest, ASolutionLongerThanTheBudgetIsNotOffered) {
    ASSERT_TRUE(SolutionReplay::BestSolutionOf(3).has_value());
    const int budget = SolutionReplay::BudgetOf(*Director::instance->playedLevel);
    LevelRecord& r = LevelRecords::Edit(3);
    const LevelRecord kept = r;
    for (int moves : {budget + 1, 1000000}) {
        SCOPED_TRACE(moves);
        std::string inputs = "down";
        for (int i = 1; i < moves; ++i) inputs += ",up";
        r.bestSolution = inputs;
        r.fewestMoves = std::min(moves, 3);  // a count that looks right does not make it one
        EXPECT_FALSE(SolutionReplay::BestSolutionOf(3).has_value());
    }
    r = kept;
    EXPECT_TRUE(SolutionReplay::BestSolutionOf(3).has_value());
}

// A hand-edited record is read as it always was: one comma after the last move is let through,
// while an empty word anywhere else, or a word that is no direction, offers nothing.
TEST_F(SolutionReplayTest, AHandEditedSolutionIsReadAsBefore) {
    const auto moves = SolutionReplay::BestSolutionOf(3);
    ASSERT_TRUE(moves.has_value());
    LevelRecord& r = LevelRecords::Edit(3);
    const LevelRecord kept = r;
    r.bestSolution = kept.bestSolution + ",";
    EXPECT_EQ(SolutionReplay::BestSolutionOf(3), moves);
    for (const char* text : {",", ",,", "up,,", ",up", "up,,up", "Up", "north"}) {
        SCOPED_TRACE(text);
        r.bestSolution = text;
        EXPECT_FALSE(SolutionReplay::BestSolutionOf(3).has_value());
    }
    r = kept;
}

}  // namespace Zentrel

namespace Zentrel {
namespace {

// A level that comes with its designer's solution offers it to a player who has not solved it,
// once asked and confirmed; a level without one offers nothing.
TEST(DesignersSolutionReplay, IsShownOnlyOnceThePlayerHasConfirmed) {
    const std::filesystem::path dir = Testing::MakeTestFolder("zentrel-designer-replay");
    std::string error;
    GameLevel level =
        GameLevel::Load(Engine::AssetDir::Root() / "levels" / "level03.json", error).value();
    level.designerSolution = "down,left,down";
    {
        HeadlessGame game(GameContent::Shipped(), dir, level);
        auto play = [&game](const std::string& tokens) {
            std::vector<App::PlayToken> list;
            std::string why;
            EXPECT_TRUE(App::PlayToken::Parse(tokens, list, why)) << why;
            for (const auto& t : list) {
                game.Apply(t);
                game.Settle();
            }
            return json::parse(game.StateJson(true));
        };
        json state = play("menu,click:replay");
        EXPECT_EQ(state["message"], "Show the designer's solution?");
        EXPECT_FALSE(state["replaying"].get<bool>());
        state = play("menu");  // left unanswered
        EXPECT_TRUE(state["message"].is_null());
        state = play("menu,click:replay,click:replay");
        EXPECT_TRUE(state["replaying"].get<bool>());
        EXPECT_TRUE(state["message"].is_null());
        for (int i = 0; i < 600 && SolutionReplay::IsRunning(); ++i) game.StepFor(0.1f);
        EXPECT_FALSE(SolutionReplay::IsRunning());
        state = json::parse(game.StateJson(true));
        EXPECT_FALSE(state["record"]["solved"].get<bool>()) << "watching is not solving";
    }
    level.designerSolution.clear();
    std::filesystem::remove_all(dir);
    {
        HeadlessGame game(GameContent::Shipped(), dir, level);
        EXPECT_FALSE(SolutionReplay::DesignersSolution());
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace Zentrel
