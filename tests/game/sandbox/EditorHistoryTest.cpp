#include "game/sandbox/EditorHistory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "TestFolder.h"
#include "TokenPlay.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Key.h"
#include "game/board/ShareCode.h"
#include "game/flow/GameContent.h"
#include "game/sandbox/EditedLevel.h"
#include "game/services/OwnLevels.h"
#include "headless/HeadlessGame.h"
#include "headless/PlayToken.h"

namespace Zentrel {
namespace {

// The editor's undo and redo, played through the whole game as a designer works it.
class EditorHistoryTest : public ::testing::Test {
protected:
    void SetUp() override { dir = Testing::MakeTestFolder("zentrel-editor-history"); }
    void TearDown() override {
        game.reset();
        EditorHistory::capacity = 256;
        std::filesystem::remove_all(dir);
    }

    void Start() {
        game = std::make_unique<App::HeadlessGame>(
            GameContent::Shipped(), dir, std::nullopt, std::nullopt,
            std::vector<float>{App::HeadlessGame::kFrame}, GameMode::SandboxEdit);
    }
    nlohmann::json Play(const std::string& tokens) {
        Zentrel::Testing::PlayTokens(*game, tokens);
        return nlohmann::json::parse(game->StateJson(true));
    }
    // The edited level as its file would hold it, its designer's solution aside.
    static std::string Board() {
        std::optional<GameLevel> level = EditedLevel::Now();
        if (!level) return "none";
        level->designerSolution.clear();
        return level->ToJson().dump();
    }
    static std::string Solution() {
        std::optional<GameLevel> level = EditedLevel::Now();
        return level ? level->designerSolution : "none";
    }
    void Chord(std::initializer_list<Engine::Key> keys) {
        Engine::InputSystem& in = game->input();
        for (Engine::Key k : keys) in.QueueEvent(Engine::InputEvent::KeyDown(k));
        game->StepFor(App::HeadlessGame::kFrame);
        for (Engine::Key k : keys) in.QueueEvent(Engine::InputEvent::KeyUp(k));
        game->StepFor(App::HeadlessGame::kFrame);
        game->Settle();
    }

    std::filesystem::path dir;
    std::unique_ptr<App::HeadlessGame> game;
};

// Each kind of change is one step: undo brings the board before it back, redo the board after.
TEST_F(EditorHistoryTest, EveryKindOfChangeUndoesAndRedoesAsOneStep) {
    GameLevel pasted;
    pasted.characterPositions = {{-5.5f, -1.5f}, {2.5f, -1.5f}};
    std::string why;
    const std::string code = ShareCode::Encode(pasted, why).value();
    const struct {
        const char* what;
        const char* before;
        const char* change;
    } cases[] = {
        {"a piece drawn", "", "pick:WallDefault,cell:4:4,brush,release"},
        {"a drag of several cells", "",
         "pick:WallDefault,cell:2:2,brush,cell:3:2,cell:4:2,release"},
        {"a piece turned", "pick:Jumper,cell:4:4,brush,release", "brush,release"},
        {"a piece erased", "pick:WallDefault,cell:4:4,brush,release", "eraser,release"},
        {"the board cleaned", "pick:WallDefault,cell:4:4,brush,release", "clean:2"},
        {"a heart taken", "", "minus"},
        {"a heart given", "minus", "plus"},
        {"the reversed flag", "", "pick:ModeChanger,cell:3:3,brush,release"},
        {"a pasted code", "pick:WallDefault,cell:4:4,brush,release", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        Play(c.before);
        const std::string before = Board();
        const nlohmann::json changed = Play(c.change ? c.change : "paste:" + code);
        const std::string after = Board();
        ASSERT_NE(before, after);
        EXPECT_TRUE(changed["editorCanUndo"].get<bool>());
        EXPECT_FALSE(changed["editorCanRedo"].get<bool>());
        nlohmann::json state = Play("undo");
        EXPECT_EQ(Board(), before);
        EXPECT_TRUE(state["editorCanRedo"].get<bool>());
        state = Play("redo");
        EXPECT_EQ(Board(), after);
        EXPECT_FALSE(state["editorCanRedo"].get<bool>());
        game.reset();
    }
}

// Play-testing and coming back keep the steps; a new change drops what could be redone.
TEST_F(EditorHistoryTest, TheHistoryOutlivesPlayTestingAndANewChangeEndsTheRedo) {
    Start();
    Play("pick:Character,cell:2:2,brush,release,cell:10:2,brush,release");
    const std::string characters = Board();
    Play("pick:Diamond,cell:2:5,brush,release,cell:10:5,brush,release");
    const std::string diamonds = Board();
    nlohmann::json state = Play("playpause,up,playpause");
    ASSERT_EQ(state["mode"], "SandboxEdit");
    EXPECT_EQ(Board(), diamonds);
    Play("undo,undo");
    EXPECT_EQ(Board(), characters);
    state = Play("redo");
    EXPECT_TRUE(state["editorCanRedo"].get<bool>());
    state = Play("playpause,playpause,redo");
    EXPECT_EQ(Board(), diamonds);
    Play("undo,pick:WallDefault,cell:6:6,brush,release");
    state = Play("redo");
    EXPECT_FALSE(state["editorCanRedo"].get<bool>());
    EXPECT_NE(Board(), diamonds);
}

// Ctrl+Z, Z and the pad's left trigger undo; Ctrl+Y, Y, Ctrl+Shift+Z and the right trigger redo;
// the side buttons do both. The right mouse button and the pad's east button only erase.
TEST_F(EditorHistoryTest, KeysPadAndSideButtonsUndoAndRedo) {
    Start();
    const std::string empty = Board();
    Play("pick:WallDefault,cell:4:4,brush,release");
    const std::string drawn = Board();
    using K = Engine::Key;
    Chord({K::LeftCtrl, K::Z});
    EXPECT_EQ(Board(), empty);
    Chord({K::LeftCtrl, K::Y});
    EXPECT_EQ(Board(), drawn);
    Chord({K::LeftCtrl, K::Z});
    Chord({K::LeftCtrl, K::LeftShift, K::Z});
    EXPECT_EQ(Board(), drawn) << "Ctrl+Shift+Z redoes and its Z does not undo";
    nlohmann::json state;
    state = Play("click:mylevels,undo");
    EXPECT_EQ(Board(), drawn) << "the board under the \"My levels\" page stays as it is";
    EXPECT_TRUE(state["ownLevelsOpen"].get<bool>());
    Play("click:levelsclose,pad:leftTrigger");
    EXPECT_EQ(Board(), empty);
    Play("pad:rightTrigger");
    EXPECT_EQ(Board(), drawn);
    Play("click:editorundo");
    EXPECT_EQ(Board(), empty);
    state = Play("click:editorredo");
    EXPECT_EQ(Board(), drawn);
    // The erasers take the wall, and the step before them is the drawn wall, not the empty board.
    Play("cell:4:4,eraser,release");
    EXPECT_EQ(Board(), empty);
    Play("pick:WallDefault,cell:4:4,brush,release,pad:buttonEast");
    EXPECT_EQ(Board(), empty);
    Play("undo");
    EXPECT_EQ(Board(), drawn);
    state = Play("wait:0.1");
    std::set<std::string> prompted;
    for (const auto& p : state["prompts"]) prompted.insert(p["button"].get<std::string>());
    EXPECT_TRUE(prompted.count("editorundo") && prompted.count("editorredo")) << state["prompts"];
}

// More than 200 steps are kept; beyond the capacity the oldest go.
TEST_F(EditorHistoryTest, KeepsOverTwoHundredStepsAndDropsTheOldestBeyond) {
    Start();
    const std::string empty = Board();
    std::string tokens = "pick:WallDefault,cell:4:4";
    for (int i = 0; i < 105; ++i) tokens += ",brush,release,eraser,release";
    Play(tokens);
    ASSERT_EQ(EditorHistory::size(), 211u);
    std::string undo;
    for (int i = 0; i < 209; ++i) undo += "undo,";
    Play(undo);
    EXPECT_NE(Board(), empty) << "one step from the start: the wall";
    nlohmann::json state = Play("undo");
    EXPECT_EQ(Board(), empty);
    EXPECT_FALSE(state["editorCanUndo"].get<bool>());

    EditorHistory::capacity = 3;
    Play("minus,minus,minus,minus");
    state = Play("undo");
    EXPECT_TRUE(state["editorCanUndo"].get<bool>());
    state = Play("undo");
    EXPECT_EQ(state["budget"], 3) << "three steps: two hearts ago is the oldest";
    EXPECT_FALSE(state["editorCanUndo"].get<bool>());
}

// Undoing an opened level gives the board before it back in that board's own file: neither file
// takes the other's level.
TEST_F(EditorHistoryTest, UndoingAnOpenedLevelLosesNeitherLevel) {
    Start();
    Play("pick:WallDefault,cell:4:4,brush,release");
    const std::string first = Board();
    game.reset();
    Start();
    Play("pick:Diamond,cell:2:5,brush,release");
    const std::string second = Board();
    // The newest first: row 2 is the wall's level.
    Play("click:mylevels,click:open2");
    EXPECT_EQ(Board(), first);
    Play("undo");
    EXPECT_EQ(Board(), second);
    Play("pick:WallDefault,cell:6:6,brush,release");
    const std::string grown = Board();
    game.reset();
    std::set<std::string> kept;
    for (const auto& e : std::filesystem::directory_iterator(dir / OwnLevels::kFolderName)) {
        std::string error;
        kept.insert(GameLevel::Load(e.path(), error).value().ToJson().dump());
    }
    EXPECT_EQ(kept, (std::set<std::string>{first, grown}));
}

// A solve while play-testing keeps its inputs as the designer's solution, in the level's file at
// once; the shortest solve wins; a change to the board drops it, and undoing the change brings
// it back with the board it solved.
TEST_F(EditorHistoryTest, ASolveWhilePlayTestingIsTheDesignersSolutionOfThatBoardOnly) {
    Start();
    Play(
        "pick:Character,cell:2:2,brush,release,cell:10:2,brush,release,"
        "pick:Diamond,cell:2:5,brush,release,cell:10:5,brush,release");
    EXPECT_EQ(Solution(), "");
    nlohmann::json state = Play("playpause,down,up");
    ASSERT_TRUE(state["solved"].get<bool>());
    std::string error;
    ASSERT_FALSE(OwnLevels::Current().empty());
    EXPECT_EQ(GameLevel::Load(OwnLevels::Current(), error).value().designerSolution, "down,up");
    Play("playpause,playpause,up");  // a shorter solve of the same board
    Play("playpause");
    EXPECT_EQ(Solution(), "up");
    Play("playpause,down,up,playpause");  // a longer one changes nothing
    EXPECT_EQ(Solution(), "up");

    Play("pick:WallDefault,cell:6:6,brush,release");
    EXPECT_EQ(Solution(), "") << "the solution of another board";
    Play("undo");
    EXPECT_EQ(Solution(), "up");
    Play("redo");
    EXPECT_EQ(Solution(), "");
}

}  // namespace
}  // namespace Zentrel
