#include "game/flow/EndlessPlay.h"

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "TestFolder.h"
#include "app/LevelGenerator.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render/Image.h"
#include "engine/render/RectTransform.h"
#include "game/board/ShareCode.h"
#include "game/menus/MenuButtonDaily.h"
#include "game/presentation/LevelNumber.h"
#include "game/services/LevelRecords.h"
#include "headless/HeadlessGame.h"
#include "headless/PlayToken.h"

namespace Zentrel {
namespace {

using App::HeadlessGame;
using nlohmann::json;

// Generated levels played in the game: solving one opens the next seed's level (the one the
// worker made ahead), its record is kept by its key, and the day's level leads back to the
// shipped levels.
class EndlessPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = Testing::MakeTestFolder("zentrel-endless");
        App::LevelGenerator::InstallInGame(GameContent::Shipped().assetDir);
    }
    void TearDown() override {
        game.reset();
        EndlessPlay::SetMaker(nullptr);
        std::filesystem::remove_all(dir);
    }
    void Open() {
        game = std::make_unique<HeadlessGame>(GameContent::Shipped(), dir, std::nullopt);
    }
    json State() const { return json::parse(game->StateJson(true)); }
    void Play(const std::string& tokens) {
        std::vector<App::PlayToken> list;
        std::string error;
        ASSERT_TRUE(App::PlayToken::Parse(tokens, list, error)) << error;
        for (const auto& t : list) game->Apply(t), game->Settle();
    }
    static App::GeneratedLevel Made(std::uint64_t seed, App::Band band) {
        const App::LevelGenerator generator(
            App::GeneratorTuning::Load(GameContent::Shipped().assetDir));
        return *generator.Generate(seed, band);
    }

    std::filesystem::path dir;
    std::unique_ptr<HeadlessGame> game;
};

TEST_F(EndlessPlayTest, SolvingOpensTheNextSeedAndKeepsTheRecord) {
    const auto first = Made(11, App::Band::Medium);
    ASSERT_TRUE(EndlessPlay::Start("medium", 11));
    Open();
    EXPECT_EQ(State()["seed"], 11);
    EXPECT_EQ(State()["difficulty"], "medium");
    EXPECT_EQ(State()["movesLeft"], first.level.moveCount);
    Play(first.solution);
    ASSERT_EQ(game->solvedCount(), 1);
    EXPECT_EQ(State()["seed"], 12);
    ASSERT_TRUE(EndlessPlay::Current());
    EXPECT_EQ(EndlessPlay::Current()->ToJson(), Made(12, App::Band::Medium).level.ToJson());
    const LevelRecord* record = LevelRecords::FindGenerated("medium-11");
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->solved);
    EXPECT_EQ(record->bestSolution, first.solution);
    // The shipped records are untouched.
    EXPECT_EQ(LevelRecords::Find(1), nullptr);
}

TEST_F(EndlessPlayTest, TheDaysLevelEndsBackOnTheShippedLevels) {
    const auto day = Made(20270102, App::Band::Medium);
    ASSERT_TRUE(EndlessPlay::StartDaily("2027-01-02"));
    Open();
    EXPECT_EQ(State()["daily"], "2027-01-02");
    EXPECT_EQ(State()["seed"], 20270102);
    Play(day.solution);
    ASSERT_EQ(game->solvedCount(), 1);
    EXPECT_FALSE(EndlessPlay::Active());
    EXPECT_TRUE(State()["seed"].is_null());
    EXPECT_EQ(State()["level"], 1);
    const LevelRecord* record = LevelRecords::FindGenerated(EndlessPlay::DailyKey("2027-01-02"));
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->solved);
}

// The main menu's endless button steps through the difficulties and back, by pointer or by keys;
// the daily button opens the day's level and leaves it again.
TEST_F(EndlessPlayTest, TheMenuButtonsOpenEndlessAndDailyPlay) {
    Open();
    Play("menu,click:endless");
    EXPECT_EQ(State()["difficulty"], "easy");
    EXPECT_EQ(State()["seed"], 1);
    Play("click:endless,click:endless");
    EXPECT_EQ(State()["difficulty"], "hard");
    Play("click:endless");
    EXPECT_TRUE(State()["seed"].is_null());
    Play("click:daily");
    EXPECT_EQ(State()["daily"], EndlessPlay::Today());
    Play("click:daily");
    EXPECT_TRUE(State()["daily"].is_null());
    // With keys: the highlight walks the row to the button and Enter presses it.
    for (int steps = 0; steps < 12 && State()["selected"] != "endless"; ++steps) Play("left");
    ASSERT_EQ(State()["selected"], "endless");
    Play("submit");
    EXPECT_EQ(State()["difficulty"], "easy");
}

// The editor toggle takes the generated level being played into the editor, where the copy
// button gives its share code; back in the game the same level goes on.
TEST_F(EndlessPlayTest, TheEditorOpensTheGeneratedLevelAndCopiesItsCode) {
    const auto made = Made(2, App::Band::Easy);
    ASSERT_TRUE(EndlessPlay::Start("easy", 2));
    Open();
    Play("sandbox,click:copycode");
    EXPECT_EQ(State()["mode"], "SandboxEdit");
    EXPECT_EQ(State()["verdict"], "Solvable in " + std::to_string(made.level.moveCount) + " moves");
    std::string error;
    const auto copied = ShareCode::Decode(State()["clipboard"].get<std::string>(), error);
    ASSERT_TRUE(copied) << error;
    EXPECT_TRUE(copied->SameBoard(made.level));
    Play("sandbox");
    EXPECT_EQ(State()["mode"], "Game");
    EXPECT_EQ(State()["seed"], 2);
    // Studied as it is, it is not kept among the player's levels (its seed makes it again);
    // changed, it is.
    EXPECT_EQ(State()["ownLevels"], 0);
    Play("sandbox,plus,sandbox");
    EXPECT_EQ(State()["ownLevels"], 1);
    Play(made.solution);
    EXPECT_EQ(game->solvedCount(), 1);
    EXPECT_EQ(State()["seed"], 3);
    // Once endless play is left (as the endless button's last press leaves it), the toggle opens
    // an empty board again.
    EndlessPlay::Stop();
    Play("sandbox");
    EXPECT_TRUE(State()["characters"].empty());
}

// The level select names what is played: a generated level's difficulty over its seed, the
// day's level over its day, a shipped level's number alone; once today's level is solved, the
// day's button shows its tick.
TEST_F(EndlessPlayTest, TheLevelSelectShowsTheGeneratedLevelAndTodaysSolve) {
    auto shownIn = [](const json& state) {
        return std::pair{state["levelSelect"]["word"], state["levelSelect"]["number"]};
    };
    ASSERT_TRUE(EndlessPlay::Start("easy", 12345));
    Open();
    EXPECT_EQ(shownIn(State()), std::pair(json("easy"), json("12345")));
    // Five digits still fit between the arrows.
    ASSERT_TRUE(LevelNumber::text);
    const float width =
        LevelNumber::text->gameObject().GetComponent<Engine::RectTransform>()->sizeDelta.x;
    EXPECT_LE(LevelNumber::text->fontSize * 5 * GameContent::Shipped().endless.selectLetterWidth,
              width);

    const std::string today = EndlessPlay::Today();
    const auto band = App::LevelGenerator::ParseBand(EndlessPlay::DailyDifficulty());
    ASSERT_TRUE(band);
    const auto day = Made(EndlessPlay::DaySeed(today), *band);
    Play("menu,click:daily");
    EXPECT_EQ(shownIn(State()), std::pair(json("daily"), json(today.substr(8))));
    auto dailyIcon = [] {
        auto buttons = Engine::Runtime::scene().FindObjectsOfType<MenuButtonDaily>();
        const auto* image =
            buttons.size() == 1 && !buttons[0]->visualObjects.empty()
                ? buttons[0]->visualObjects[0]->gameObject().GetComponent<Engine::Image>()
                : nullptr;
        return image ? image->sprite : std::string("none");
    };
    EXPECT_EQ(dailyIcon(), MenuButtonDaily().icon);
    Play("menu," + day.solution);
    ASSERT_EQ(game->solvedCount(), 1);
    Play("menu");
    EXPECT_EQ(shownIn(State()), std::pair(json(nullptr), json("01")));
    EXPECT_EQ(dailyIcon(), MenuButtonDaily().solvedIcon);
}

TEST(LevelRecordsGeneratedTest, ReadBackAndOldFilesReadAsNone) {
    std::map<int, LevelRecord> levels;
    std::map<std::string, LevelRecord> generated;
    std::string reason;
    ASSERT_TRUE(LevelRecords::Parse(R"({"Levels":[]})", levels, generated, reason)) << reason;
    EXPECT_TRUE(generated.empty());
    const std::string text =
        R"({"Levels":[],"Generated":[{"Key":"hard-3","Solved":true,"FewestMoves":6,)"
        R"("Attempts":2,"HintsUsed":1,"Seconds":3.5,"FirstSolved":"2027-01-02","BestSolution":"up"}]})";
    ASSERT_TRUE(LevelRecords::Parse(text, levels, generated, reason)) << reason;
    ASSERT_EQ(generated.count("hard-3"), 1u);
    EXPECT_EQ(generated["hard-3"].fewestMoves, 6);
    EXPECT_FALSE(LevelRecords::Parse(R"({"Levels":[],"Generated":[{"Key":""}]})", levels, generated,
                                     reason));
    EXPECT_EQ(reason, "Generated[0] is not a level record");
}

}  // namespace
}  // namespace Zentrel
