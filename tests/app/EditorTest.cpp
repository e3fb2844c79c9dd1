#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TestFolder.h"
#include "engine/core/Runtime.h"
#include "engine/render/Image.h"
#include "game/flow/Director.h"
#include "game/flow/GameContent.h"
#include "game/menus/UIManager.h"
#include "game/sandbox/LayerSandbox.h"
#include "game/sandbox/SandboxButtonPage.h"
#include "headless/HeadlessGame.h"
#include "headless/PlayToken.h"

namespace Zentrel {

namespace {

// The editor driven as a player drives it: play tokens through the real router, the state read
// back as the play command prints it.
class EditorTest : public ::testing::Test {
protected:
    void SetUp() override { dir = Testing::MakeTestFolder("zentrel-editor"); }
    void TearDown() override {
        game.reset();
        std::filesystem::remove_all(dir);
    }

    void Open(std::optional<GameLevel> level = std::nullopt) {
        game = std::make_unique<App::HeadlessGame>(GameContent::Shipped(), dir, level, std::nullopt,
                                                   std::vector<float>{App::HeadlessGame::kFrame},
                                                   GameMode::SandboxEdit);
    }
    // Applies the tokens and answers the state after the last.
    nlohmann::json Run(const std::string& tokens) {
        std::vector<App::PlayToken> parsed;
        std::string error;
        EXPECT_TRUE(App::PlayToken::Parse(tokens, parsed, error)) << error;
        for (const auto& t : parsed) {
            game->Apply(t);
            game->Settle();
        }
        return nlohmann::json::parse(game->StateJson(true));
    }
    // The pieces of a kind, as (x, y, rotation).
    static std::vector<std::array<double, 3>> Pieces(const nlohmann::json& state,
                                                     const std::string& type) {
        std::vector<std::array<double, 3>> out;
        for (const auto& p : state["pieces"])
            if (p["type"] == type)
                out.push_back(
                    {p["x"].get<double>(), p["y"].get<double>(), p["rotation"].get<double>()});
        return out;
    }
    static std::vector<std::array<double, 2>> Characters(const nlohmann::json& state) {
        std::vector<std::array<double, 2>> out;
        for (const auto& c : state["characters"])
            out.push_back({c["x"].get<double>(), c["y"].get<double>()});
        return out;
    }
    // "pick:KIND,cell:X:Y,brush,release" for each cell: one press per cell.
    static std::string Draw(const std::string& kind, std::vector<std::pair<int, int>> cells) {
        std::string s = "pick:" + kind;
        for (auto [x, y] : cells)
            s += ",cell:" + std::to_string(x) + ":" + std::to_string(y) + ",brush,release";
        return s;
    }

    std::filesystem::path dir;
    std::unique_ptr<App::HeadlessGame> game;
};

}  // namespace

TEST_F(EditorTest, OpensOnAnEmptyBoardWithFiveHeartsAndTheFirstEntryPicked) {
    Open();
    auto s = Run("");
    EXPECT_EQ(s["mode"], "SandboxEdit");
    EXPECT_TRUE(s["pieces"].empty());
    EXPECT_TRUE(s["characters"].empty());
    EXPECT_EQ(s["budget"], 5);
    EXPECT_EQ(s["picked"], "Character");
    EXPECT_EQ(s["selectionMode"], "None");
    EXPECT_EQ(s["reversed"], false);
}

// Picking an entry of the other page brings that page on show, as stepping onto it does.
TEST_F(EditorTest, PickingAnEntryOfTheOtherPageSlidesThePanelThere) {
    Open();
    auto panelY = [] {
        for (auto* layer : Engine::Runtime::scene().FindObjectsOfType<LayerSandbox>())
            return layer->entityPanel->anchoredPosition.y;
        return -1.0f;
    };
    EXPECT_EQ(Run("pick:ModeChanger")["picked"], "ModeChanger");
    EXPECT_FLOAT_EQ(panelY(), SandboxButtonPage::kPageHeight);
    EXPECT_EQ(Run("pick:Character")["picked"], "Character");
    EXPECT_FLOAT_EQ(panelY(), 0);
}

TEST_F(EditorTest, DraggingDrawsOnePiecePerCellAndLeavesAPieceOfTheSameKindAlone) {
    Open();
    auto s = Run("pick:WallDefault,cell:2:3,brush,cell:3:3,cell:4:3,cell:5:3,cell:6:3");
    EXPECT_EQ(Pieces(s, "WallDefault").size(), 5u);
    EXPECT_EQ(s["selectionMode"], "Add");
    // Dragging on over a wall of the selected kind changes nothing and resets the frame.
    s = Run("cell:5:3,cell:4:3,release,cell:3:4,brush,cell:3:3");
    EXPECT_EQ(Pieces(s, "WallDefault").size(), 6u);
    EXPECT_EQ(s["selectionMode"], "None");
}

TEST_F(EditorTest, OnlyTheFirstActionOfAPressTurnsAPiece) {
    Open();
    auto s = Run(Draw("WallCorner", {{3, 3}, {4, 3}}));
    ASSERT_EQ(Pieces(s, "WallCorner").size(), 2u);
    // A press on the first turns it a quarter clockwise; dragging on to the second does not.
    s = Run("cell:3:3,brush,cell:4:3,release");
    EXPECT_EQ(Pieces(s, "WallCorner")[0][2], 270);
    EXPECT_EQ(Pieces(s, "WallCorner")[1][2], 0);
    s = Run("cell:3:3,brush,release,brush,release,brush,release");
    EXPECT_EQ(Pieces(s, "WallCorner")[0][2], 0);  // four presses bring it back
    // A piece that cannot turn is met, not turned.
    s = Run(Draw("Diamond", {{5, 5}}) + ",brush,release");
    EXPECT_EQ(Pieces(s, "Diamond")[0][2], 0);
}

TEST_F(EditorTest, TheRingTakesPortalsOnlyAndTheCornersNothing) {
    Open();
    struct Case {
        const char* kind;
        int x, y;
        size_t drawn;
    };
    const Case cases[] = {
        {"Portal", 3, 0, 1},    // bottom ring
        {"Portal", 4, 4, 0},    // inside: refused
        {"Diamond", 0, 3, 0},   // ring: refused
        {"Portal", 0, 0, 0},    // blocked corner
        {"Portal", 15, 7, 0},   // blocked corner
        {"WallPipe", 9, 6, 1},  // inside
    };
    size_t total = 0;
    for (const Case& c : cases) {
        auto s = Run(Draw(c.kind, {{c.x, c.y}}));
        total += c.drawn;
        EXPECT_EQ(s["pieces"].size(), total) << c.kind << " at " << c.x << ", " << c.y;
    }
}

TEST_F(EditorTest, PortalsAndJumpersTakeTheirPlaceFromTheirCell) {
    Open();
    auto s = Run(Draw("Portal", {{3, 0}, {15, 4}, {8, 2}}));
    auto portals = Pieces(s, "Portal");
    ASSERT_EQ(portals.size(), 3u);
    EXPECT_EQ(portals[0], (std::array<double, 3>{-4.5, -3.0, 90}));
    EXPECT_EQ(portals[1], (std::array<double, 3>{7.0, 0.5, 180}));
    EXPECT_EQ(portals[2], (std::array<double, 3>{1.0, -1.5, 0}));
    // A jumper backs onto the first blocked neighbour: up, right, down, left.
    s = Run(Draw("Jumper", {{1, 3}, {4, 6}}));
    auto jumpers = Pieces(s, "Jumper");
    ASSERT_EQ(jumpers.size(), 2u);
    EXPECT_EQ(jumpers[0], (std::array<double, 3>{-7.0, -0.5, 0}));
    EXPECT_EQ(jumpers[1], (std::array<double, 3>{-3.5, 3.0, 270}));
    s = Run(Draw("WallPipe", {{4, 4}}) + "," + Draw("WallDefault", {{3, 3}}) + "," +
            Draw("Jumper", {{4, 3}}));
    EXPECT_EQ(Pieces(s, "Jumper")[2][2], 270);  // the wall above wins
    // Turning keeps the jumper on the edge behind its new facing.
    s = Run("pick:Jumper,cell:1:3,brush,release");
    EXPECT_EQ(Pieces(s, "Jumper")[0], (std::array<double, 3>{-6.5, 0.0, 270}));
}

TEST_F(EditorTest, CharactersMoveAndShareOnlyOpenWalls) {
    Open();
    auto s = Run(Draw("WallPipe", {{2, 2}}) + "," + Draw("WallDefault", {{3, 3}}) + "," +
                 Draw("Diamond", {{4, 4}}) + "," + Draw("Character", {{2, 2}}));
    EXPECT_EQ(Characters(s).size(), 1u);
    EXPECT_EQ(Pieces(s, "WallPipe").size(), 1u);  // the character stands inside the pipe
    s = Run(Draw("Character", {{3, 3}}));
    EXPECT_EQ(Characters(s), (std::vector<std::array<double, 2>>{{-4.5, -0.5}}));  // moved
    EXPECT_TRUE(Pieces(s, "WallDefault").empty());  // a closed wall gives way
    EXPECT_EQ(Pieces(s, "WallPipe").size(), 1u);
    s = Run(Draw("Character", {{4, 4}}));
    EXPECT_TRUE(Pieces(s, "Diamond").empty());
    // A closed wall or a pickup drawn on a character removes it; an open wall does not.
    s = Run(Draw("WallCorner", {{4, 4}}));
    EXPECT_EQ(Characters(s).size(), 1u);
    s = Run(Draw("Character", {{5, 5}}) + "," + Draw("ExtraMove", {{5, 5}}));
    EXPECT_TRUE(Characters(s).empty());
    // Drawing the same side's character on its own cell does nothing.
    s = Run(Draw("Character", {{10, 2}, {10, 2}}));
    EXPECT_EQ(Characters(s).size(), 1u);
}

TEST_F(EditorTest, OncePerSidePiecesPushOutTheOlderOne) {
    Open();
    auto s = Run(Draw("Portal", {{0, 2}, {0, 3}, {8, 3}, {0, 4}}));
    auto portals = Pieces(s, "Portal");
    ASSERT_EQ(portals.size(), 3u);  // the third on the left removed the oldest there
    EXPECT_EQ(portals[0][1], -0.5);
    EXPECT_EQ(portals[1][0], 1.0);  // the right one is untouched
    s = Run(Draw("Diamond", {{2, 2}, {10, 2}, {3, 3}}) + "," +
            Draw("WallInteractableTrigger", {{4, 4}, {5, 4}}) + "," +
            Draw("ExtraMove", {{2, 5}, {12, 5}}));
    EXPECT_EQ(Pieces(s, "Diamond").size(), 2u);
    EXPECT_EQ(Pieces(s, "WallInteractableTrigger").size(), 1u);
    auto extra = Pieces(s, "ExtraMove");
    ASSERT_EQ(extra.size(), 1u);  // one on the whole board
    EXPECT_EQ(extra[0][0], 4.5);
}

TEST_F(EditorTest, ErasingTakesTheCharacterBeforeItsWallAndNeedsAPickedEntry) {
    Open();
    auto s = Run(Draw("WallPipe", {{2, 2}}) + "," + Draw("Character", {{2, 2}}) +
                 ",cell:2:2,eraser,release");
    EXPECT_TRUE(Characters(s).empty());
    EXPECT_EQ(Pieces(s, "WallPipe").size(), 1u);
    EXPECT_EQ(s["selectionMode"], "None");
    s = Run("eraser,cell:3:3,cell:2:2");  // an empty cell, then the wall, in one drag
    EXPECT_TRUE(s["pieces"].empty());
    EXPECT_EQ(s["selectionMode"], "Remove");
}

TEST_F(EditorTest, TheModeChangerTogglesReversedOncePerCell) {
    Open();
    auto s = Run("pick:ModeChanger,cell:3:3,brush,cell:4:3,cell:5:3,release");
    EXPECT_EQ(s["reversed"], true);
    EXPECT_TRUE(s["pieces"].empty());
}

TEST_F(EditorTest, PlayTestingWritesTheLevelAndEditingAgainRebuildsIt) {
    Open();
    const std::string level = Draw("Character", {{2, 2}, {10, 2}}) + "," +
                              Draw("Diamond", {{5, 2}, {13, 2}}) + "," + Draw("Portal", {{3, 0}}) +
                              "," + Draw("WallCorner", {{2, 5}}) +
                              ",pick:ModeChanger,cell:4:5,brush,release,minus,minus";
    auto before = Run(level);
    EXPECT_EQ(before["budget"], 3);
    auto play = Run("playpause");
    EXPECT_EQ(play["mode"], "SandboxPlay");
    EXPECT_EQ(play["movesLeft"], 3);
    EXPECT_EQ(play["reversed"], true);
    EXPECT_TRUE(Pieces(play, "Portal").empty());  // a lone portal cannot work
    ASSERT_TRUE(Director::instance && Director::instance->editingGameLevel);
    EXPECT_TRUE(Director::instance->editingGameLevel->reversed);
    EXPECT_EQ(Director::instance->editingGameLevel->moveCount, 3);
    // Moves while play-testing are undone by the return to editing.
    auto moved = Run("right");
    EXPECT_NE(Characters(moved), Characters(play));
    auto back = Run("playpause");
    EXPECT_EQ(back["mode"], "SandboxEdit");
    EXPECT_EQ(back["budget"], 3);
    EXPECT_EQ(back["reversed"], true);
    EXPECT_EQ(Characters(back), Characters(play));
    EXPECT_EQ(Pieces(back, "WallCorner"), Pieces(before, "WallCorner"));
    EXPECT_EQ(Pieces(back, "Diamond"), Pieces(before, "Diamond"));
    // And the editor works on the rebuilt board: the registry was filled again.
    auto third = Run(Draw("Diamond", {{6, 6}}));
    EXPECT_EQ(Pieces(third, "Diamond").size(), 2u);
}

// A level solved while play-testing says so on the board, with the turns it took and the way back
// to editing in the device's words; the play/pause button that leads back breathes meanwhile.
TEST_F(EditorTest, ASolvedPlayTestSaysSoAndOffersTheWayBackToEditing) {
    Open(*GameContent::Shipped().levels[1]);  // level 2: right, down
    auto message = [](const nlohmann::json& state) -> std::string {
        return state["message"].is_null() ? "" : state["message"].get<std::string>();
    };
    EXPECT_EQ(message(Run("playpause,right")), "");
    EXPECT_EQ(message(Run("down")), "Solved in 2 moves \u00b7 Tab: back to editing");
    ComponentButton* playPause = UIManager::instance->sandboxLayer->PlayPauseButton();
    ASSERT_NE(playPause, nullptr);
    const Engine::Image& image = *playPause->gameObject().GetComponent<Engine::Image>();
    bool breathes = false;
    for (int i = 0; i < 90; ++i) {
        game->StepFor(App::HeadlessGame::kFrame);
        breathes |= std::abs(image.color.r - playPause->normalColor.r) > 0.02f ||
                    std::abs(image.color.g - playPause->normalColor.g) > 0.02f;
    }
    EXPECT_TRUE(breathes);
    EXPECT_EQ(message(Run("device:gamepad")),
              "Solved in 2 moves \u00b7 West button: back to editing");
    EXPECT_EQ(message(Run("device:touch")),
              "Solved in 2 moves \u00b7 the pause button: back to editing");
    EXPECT_EQ(message(Run("undo")), "");
    EXPECT_EQ(message(Run("down")), "Solved in 2 moves \u00b7 Tab: back to editing");
    nlohmann::json back = Run("playpause");
    EXPECT_EQ(back["mode"], "SandboxEdit");
    EXPECT_EQ(message(back), "");
    game->StepFor(0.1f);
    EXPECT_EQ(image.color, playPause->isHovering ? playPause->hoverColor : playPause->normalColor);

    game.reset();
    Open(*GameContent::Shipped().levels[0]);  // level 1: right
    EXPECT_EQ(message(Run("playpause,right")), "Solved in 1 move \u00b7 Tab: back to editing");
}

TEST_F(EditorTest, PlayPauseNeedsACharacterAndADiamondOnEachSide) {
    Open();
    auto s =
        Run(Draw("Character", {{2, 2}, {10, 2}}) + "," + Draw("Diamond", {{5, 2}}) + ",playpause");
    EXPECT_EQ(s["mode"], "SandboxEdit");
    s = Run(Draw("Diamond", {{13, 2}}) + ",click:playpause");
    EXPECT_EQ(s["mode"], "SandboxPlay");
}

TEST_F(EditorTest, CleanEmptiesTheBoardOnlyAfterAFullHold) {
    Open();
    const std::string level = Draw("Character", {{2, 2}}) + "," + Draw("WallPipe", {{3, 3}});
    auto s = Run(level + ",clean:0.5");
    EXPECT_EQ(s["pieces"].size(), 1u);
    EXPECT_EQ(Characters(s).size(), 1u);
    s = Run("minus,clean:1.3");
    EXPECT_TRUE(s["pieces"].empty());
    EXPECT_TRUE(Characters(s).empty());
    EXPECT_EQ(s["budget"], 4);  // the budget stays
}

TEST_F(EditorTest, TheHeartsStayBetweenOneAndFive) {
    Open();
    EXPECT_EQ(Run("plus")["budget"], 5);
    EXPECT_EQ(Run("minus,minus,minus,minus,minus,minus")["budget"], 1);
    EXPECT_EQ(Run("plus,plus")["budget"], 3);
}

TEST_F(EditorTest, AnEditedLevelFileOpensWithItsPiecesAndFlags) {
    GameLevel level;
    level.characterPositions = {{-5.5f, -1.5f}, {2.5f, -1.5f}};
    level.entityData = "D0";  // the top-left cell only: a ring cell, kept as read
    level.moveCount = 2;
    level.reversed = true;
    Open(level);
    auto s = Run("");
    EXPECT_EQ(s["budget"], 2);
    EXPECT_EQ(s["reversed"], true);
    EXPECT_EQ(Characters(s).size(), 2u);
    EXPECT_EQ(Pieces(s, "Diamond").size(), 1u);
}

TEST_F(EditorTest, TheEditorToggleOpensAnEmptyEditorAndLeavesItForTheGame) {
    game = std::make_unique<App::HeadlessGame>(GameContent::Shipped(), dir, std::nullopt);
    auto s = Run("sandbox");
    EXPECT_EQ(s["mode"], "SandboxEdit");
    EXPECT_TRUE(s["pieces"].empty());
    // The toggle is a button of the main menu: it takes a click once the menu is open.
    s = Run(Draw("WallDefault", {{3, 3}}) + ",click:sandbox");
    EXPECT_EQ(s["mode"], "SandboxEdit");
    s = Run("menu,click:sandbox");
    EXPECT_EQ(s["mode"], "Game");
    EXPECT_EQ(s["level"], 1);
    s = Run("sandbox");
    EXPECT_TRUE(s["pieces"].empty());  // the edited level was dropped
}

TEST_F(EditorTest, TheArrowKeysStepTheFrameAndItStopsAtTheEdge) {
    Open();
    // From cell (3, 3) three steps left reach column 0; a fourth stays there.
    auto s = Run("pick:Portal,left,left,left,left,brush,release");
    auto portals = Pieces(s, "Portal");
    ASSERT_EQ(portals.size(), 1u);
    EXPECT_EQ(portals[0], (std::array<double, 3>{-7.0, -0.5, 0}));
}

// ---- the command line -----------------------------------------------------------------------

namespace {

int RunStatus(const std::string& args) {
    std::string command = std::string(ZENTREL_BINARY) + " " + args + " >/dev/null 2>&1";
    int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

}  // namespace

TEST(EditorCommandLine, BadEditorInputIsRefusedWithStatusTwo) {
    EXPECT_EQ(RunStatus("play --mode edit --inputs pick:Wall"), 2);
    EXPECT_EQ(RunStatus("play --mode edit --inputs cell:16:0"), 2);
    EXPECT_EQ(RunStatus("play --mode edit --inputs cell:3:8"), 2);
    EXPECT_EQ(RunStatus("play --inputs brush"), 2);  // not in the editor
    EXPECT_EQ(RunStatus("play --inputs playpause"), 2);
    EXPECT_EQ(RunStatus("play --mode sideways"), 2);
    EXPECT_EQ(RunStatus("play --mode edit --inputs pick:Jumper,cell:4:4,brush,release"), 0);
}

}  // namespace Zentrel
