#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/board/Entity.h"
#include "game/board/Finder.h"
#include "game/flow/Director.h"
#include "game/flow/LevelManager.h"
#include "game/menus/GameButtonUndo.h"
#include "game/menus/LayerMenu.h"
#include "game/menus/OutOfMovesPulse.h"
#include "game/menus/UIManager.h"
#include "game/presentation/HeartContainer.h"
#include "game/presentation/HintArrow.h"
#include "game/presentation/LevelAnimation.h"
#include "game/rules/RedoManager.h"
#include "game/services/HintService.h"
#include "game/services/LevelRecords.h"
#include "game/services/RecordKeeper.h"
#include "game/services/SaveManager.h"
#include "game/state/BoardMessage.h"
#include "headless/HeadlessGame.h"
#include "headless/PlayToken.h"
#include "solver/LevelSolver.h"
#include "solver/TurnRules.h"

#include "TestFolder.h"
#include "TokenPlay.h"

namespace Zentrel {

namespace {

std::vector<char> Inputs(const std::string& text) {
    std::vector<char> inputs;
    std::stringstream in(text);
    for (std::string word; std::getline(in, word, ',');)
        inputs.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(word[0]))));
    return inputs;
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class PlayerAidsTest : public ::testing::Test {
protected:
    void SetUp() override { dir = Testing::MakeTestFolder("zentrel-aids"); }
    void TearDown() override {
        game.reset();
        std::filesystem::remove_all(dir);
    }
    void Open(int level) {
        game.reset();
        game =
            std::make_unique<App::HeadlessGame>(GameContent::Shipped(), dir, std::nullopt, level);
    }
    // Everything that decides the attempt's future, and the hearts as drawn.
    std::string Key() const {
        std::string key = game->StateKey() + "|hearts";
        for (auto& h : Director::instance->heartContainer->heartSpriteRenderers)
            key += " " + h->sprite;
        return key;
    }
    // Until nothing moves, and a frame more: a lock that closes again on undo fades back in on
    // the next tween update.
    void Settle() {
        ASSERT_TRUE(game->Settle(30));
        game->StepFor(App::HeadlessGame::kFrame);
    }
    bool Turn(char d) {
        const int before = game->UndoDepth();
        game->Move(d);
        Settle();
        return game->UndoDepth() > before;
    }
    RedoManager& Redo() { return *Director::instance->redoManager; }
    // Tokens as `play --inputs` takes them, each followed by a settle.
    void Play(const std::string& tokens) {
        Zentrel::Testing::PlayTokens(*game, tokens);
    }
    static int Attempts(int level) {
        const LevelRecord* r = LevelRecords::Find(level);
        return r ? r->attempts : 0;
    }
    nlohmann::json State() const { return nlohmann::json::parse(game->StateJson(true)); }
    // The solution length the solver finds from the position the given inputs reach.
    static int Remaining(int level, const std::vector<Solver::Direction>& played) {
        std::string error;
        auto model = HintService::ModelOf(*GameContent::Shipped().levels[level - 1], error);
        EXPECT_TRUE(model) << error;
        Solver::State state = Solver::TurnRules::Start(*model);
        for (auto d : played) state = Solver::TurnRules::Step(*model, state, d).state;
        auto report = Solver::LevelSolver::Analyse(*model, state);
        return report.Solvable() ? static_cast<int>(report.solution.size()) : -1;
    }

    std::filesystem::path dir;
    std::unique_ptr<App::HeadlessGame> game;
};

}  // namespace

// Random turns on levels with every kind of piece (triangles that kill, triggers and locks,
// portals, jumpers, extra moves, a reversed level): after undoing them all, each redo brings back
// exactly the state that turn first left, hearts included; a fourth-of-nothing redo does nothing.
TEST_F(PlayerAidsTest, RedoPlaysEachUndoneTurnAgainExactly) {
    std::mt19937 rng(20261224);
    for (int level : {54, 78, 88, 90}) {
        SCOPED_TRACE("level " + std::to_string(level));
        Open(level);
        std::vector<std::string> keys{Key()};
        const char dirs[] = {'U', 'D', 'L', 'R'};
        for (int i = 0; i < 6 && !game->AnyCharacterDead(); ++i)
            if (Turn(dirs[rng() % 4])) keys.push_back(Key());
        ASSERT_GE(keys.size(), 3u);
        for (size_t i = keys.size() - 1; i > 0; --i) {
            game->Undo();
            Settle();
            ASSERT_EQ(Key(), keys[i - 1]) << "undo to turn " << i - 1;
        }
        EXPECT_TRUE(State()["canRedo"].get<bool>());
        for (size_t i = 1; i < keys.size(); ++i) {
            game->Redo();
            Settle();
            ASSERT_EQ(Key(), keys[i]) << "redo of turn " << i;
        }
        EXPECT_FALSE(State()["canRedo"].get<bool>());
        game->Redo();
        Settle();
        EXPECT_EQ(Key(), keys.back());
    }
}

TEST_F(PlayerAidsTest, ANewTurnClearsTheRedoList) {
    Open(90);
    ASSERT_TRUE(Turn('U'));
    ASSERT_TRUE(Turn('L'));
    game->Undo();
    Settle();
    game->Undo();
    Settle();
    game->Redo();  // up again; left stays redoable
    Settle();
    ASSERT_TRUE(Redo().CanRedo());
    ASSERT_TRUE(Turn('R'));
    EXPECT_FALSE(Redo().CanRedo());
    const std::string key = Key();
    game->Redo();
    Settle();
    EXPECT_EQ(Key(), key);
    EXPECT_EQ(game->UndoDepth(), 2);
}

// Undo right after a restart plays the attempt back: the board, the hearts, the undo list (and
// what could be redone) are as before the restart. Once a turn follows the restart, undo takes
// back that turn only.
TEST_F(PlayerAidsTest, UndoRightAfterARestartBringsTheAttemptBack) {
    Open(88);
    const auto solution = Inputs(nlohmann::json::parse(ReadFile(GameContent::DefaultAssetDir() /
                                                                "levels" / "solutions.json"))["88"]
                                     .get<std::string>());
    std::vector<std::string> keys{Key()};
    for (size_t i = 0; i + 1 < solution.size(); ++i) {
        ASSERT_TRUE(Turn(solution[i]));
        keys.push_back(Key());
    }
    game->Undo();  // the last turn stays redoable across the restart
    Settle();
    const std::string before = Key();
    const int depth = game->UndoDepth();
    game->Restart();
    Settle();
    ASSERT_EQ(Key(), keys.front());
    ASSERT_EQ(game->UndoDepth(), 0);
    game->Undo();
    Settle();
    EXPECT_EQ(Key(), before);
    EXPECT_EQ(game->UndoDepth(), depth);
    EXPECT_TRUE(Redo().CanRedo());
    game->Undo();  // the undo list came back with it
    Settle();
    EXPECT_EQ(Key(), keys[keys.size() - 3]);
    game->Redo();
    Settle();
    game->Redo();
    Settle();
    EXPECT_EQ(Key(), keys.back());

    game->Restart();
    Settle();
    ASSERT_TRUE(Turn(solution[0]));
    game->Undo();
    Settle();
    EXPECT_EQ(Key(), keys.front());
    game->Undo();  // the attempt before the restart is gone with the new turn
    Settle();
    EXPECT_EQ(Key(), keys.front());
    EXPECT_EQ(game->UndoDepth(), 0);
}

// From the start, from the middle of a solution and after a wrong turn, the hint's move starts a
// shortest solution from there; where none is left within the hearts it answers none.
TEST_F(PlayerAidsTest, AHintStartsAShortestSolutionFromWhereThePlayerStands) {
    for (int level : {21, 47, 78}) {
        SCOPED_TRACE("level " + std::to_string(level));
        Open(level);
        std::vector<Solver::Direction> played;
        for (int step = 0; step < 8; ++step) {
            game->Hint();
            const nlohmann::json hint = State()["hint"];
            ASSERT_TRUE(hint.is_string());
            const int left = Remaining(level, played);
            if (left < 0) {
                EXPECT_EQ(hint, "none");
                break;
            }
            const auto d = Solver::ParseDirection(hint.get<std::string>());
            ASSERT_TRUE(d) << hint;
            auto next = played;
            next.push_back(*d);
            EXPECT_EQ(Remaining(level, next), left - 1) << "step " << step;
            if (left == 1) break;
            // Every other step goes the hinted way; the others take a turn of their own, which
            // may leave no way through.
            const Solver::Direction take = step % 2 == 0 ? *d : Solver::Direction((step / 2) % 4);
            const char token = "UDLR"[static_cast<int>(take)];
            ASSERT_TRUE(Turn(token));
            EXPECT_TRUE(State()["hint"].is_null()) << "a turn takes the hint away";
            played.push_back(take);
        }
    }
}

TEST_F(PlayerAidsTest, AHintWithNoMovesLeftSaysNone) {
    Open(1);  // one heart; a turn up leaves the level unsolved
    ASSERT_TRUE(Turn('U'));
    game->Hint();
    EXPECT_EQ(State()["hint"], "none");
    EXPECT_EQ(State()["record"]["hintsUsed"], 1);
    game->Undo();
    Settle();
    EXPECT_TRUE(State()["hint"].is_null());
    game->Hint();
    EXPECT_EQ(State()["hint"], "right");
}

// Out of moves and unsolved, the undo button breathes towards its hover colour; an undo ends it.
TEST_F(PlayerAidsTest, TheUndoButtonPulsesWhileTheAttemptCanGoNoFurther) {
    Open(1);
    GameButtonUndo& undo = *UIManager::instance->menuLayer->undoButton;
    const Engine::Image& image =
        *undo.visualObjects.front()->gameObject().GetComponent<Engine::Image>();
    auto offNormal = [&] {
        bool seen = false;
        for (int i = 0; i < 90; ++i) {
            game->StepFor(App::HeadlessGame::kFrame);
            seen |= std::abs(image.color.g - undo.normalColor.g) > 0.02f;
        }
        return seen;
    };
    EXPECT_FALSE(offNormal());
    ASSERT_TRUE(Turn('U'));
    EXPECT_TRUE(OutOfMovesPulse::AttemptIsOver());
    EXPECT_TRUE(offNormal());
    game->Undo();
    Settle();
    EXPECT_FALSE(OutOfMovesPulse::AttemptIsOver());
    game->StepFor(0.3f);
    EXPECT_FALSE(offNormal());
}

// Out of moves, the board says so with the keys or pad buttons of the device in use; the hint's own
// "no way" line takes the same one line, never a second one over it; a last turn that solves
// never shows the line on the way.
TEST_F(PlayerAidsTest, OutOfMovesIsSaidOnTheBoardInTheDevicesWords) {
    auto message = [this]() -> std::string {
        const nlohmann::json m = State()["message"];
        return m.is_null() ? "" : m.get<std::string>();
    };
    Open(2);  // two moves; right, down solves it
    game->Move('R');
    Settle();
    game->Move('D');
    for (int i = 0; i < 120; ++i) {
        game->StepFor(App::HeadlessGame::kFrame);
        ASSERT_EQ(message(), "") << "frame " << i << " of the solving turn";
    }

    Open(2);
    ASSERT_TRUE(Turn('D'));
    EXPECT_EQ(message(), "");
    game->Move('U');
    ASSERT_TRUE(game->Settle());
    EXPECT_EQ(message(), "Out of moves: undo or restart (Z / hold R)");
    // Drawn in the frame it was raised in, as a picture taken then shows it.
    const Engine::TextMesh& drawn = *BoardMessage::instance->text;
    EXPECT_TRUE(drawn.enabled());
    EXPECT_EQ(drawn.text, message());
    game->Hint();
    Settle();
    EXPECT_EQ(message(), HintArrow::noWayText);
    game->Undo();
    Settle();
    EXPECT_EQ(message(), "") << "the undo gives a move back and takes the hint away";
    ASSERT_TRUE(Turn('U'));
    const struct {
        const char* device;
        const char* line;
    } devices[] = {{"gamepad", "Out of moves: undo or restart (East button / hold North button)"},
                   {"mouse", "Out of moves: undo or restart"},
                   {"touch", "Out of moves: undo or restart"},
                   {"keyboard", "Out of moves: undo or restart (Z / hold R)"}};
    for (const auto& d : devices) {
        game->UseDevice(d.device);
        Settle();
        EXPECT_EQ(message(), d.line) << d.device;
    }
    game->Menu();
    Settle();
    EXPECT_EQ(message(), "") << "the menu is open";
    game->Menu();
    Settle();
    game->Restart();
    Settle();
    EXPECT_EQ(message(), "");
}

// The records live beside the preferences and outlive the program; a damaged file is kept aside
// and the records start afresh.
TEST_F(PlayerAidsTest, RecordsSurviveARestartOfTheProgramAndADamagedFileIsKeptAside) {
    Open(2);
    ASSERT_TRUE(Turn('D'));  // a wrong turn, then a restart: a second attempt
    game->Restart();
    Settle();
    game->Hint();
    const std::string solution = nlohmann::json::parse(
        ReadFile(GameContent::DefaultAssetDir() / "levels" / "solutions.json"))["2"];
    const std::vector<char> inputs = Inputs(solution);
    for (char d : inputs) game->Move(d), Settle();
    game.reset();

    const std::filesystem::path file = dir / LevelRecords::kFileName;
    ASSERT_TRUE(std::filesystem::exists(file));
    Open(2);  // a new run, on level 2 again: no attempt before its first turn
    nlohmann::json record = State()["record"];
    EXPECT_EQ(record["solved"], true);
    EXPECT_EQ(record["fewestMoves"], static_cast<int>(inputs.size()));
    EXPECT_EQ(record["attempts"], 2);
    EXPECT_EQ(record["hintsUsed"], 1);
    const LevelRecord* kept = LevelRecords::Find(2);
    ASSERT_NE(kept, nullptr);
    EXPECT_GT(kept->seconds, 0.0);
    EXPECT_EQ(kept->bestSolution, solution);
    EXPECT_EQ(kept->firstSolved.size(), 10u);
    game.reset();

    const std::string damaged = "{\"Levels\":[{\"Level\":2,\"Solved\":tru";
    std::ofstream(file, std::ios::binary) << damaged;
    Open(2);
    EXPECT_EQ(ReadFile(std::filesystem::path(file).concat(LevelRecords::kDamagedSuffix)), damaged);
    EXPECT_TRUE(State()["record"].is_null());
    ASSERT_TRUE(Turn('D'));
    record = State()["record"];
    EXPECT_EQ(record["solved"], false);
    EXPECT_EQ(record["attempts"], 1);
    game.reset();
    std::map<int, LevelRecord> parsed;
    std::string reason;
    EXPECT_TRUE(LevelRecords::Parse(ReadFile(file), parsed, reason)) << reason;
}

// An attempt is a start of play: passing levels in the level select counts none, a restart counts
// only once a turn follows it (and not when an undo takes the restart back), and the time stands
// still while the menu is open.
TEST_F(PlayerAidsTest, TheRecordCountsPlayNotBrowsing) {
    Open(1);
    game->Move('R');  // solves level 1; level 2 opens
    Settle();
    ASSERT_EQ(LevelManager::levelIndex, 2);
    Play("menu,click:previous,click:next,click:previous,click:next");
    EXPECT_EQ(Attempts(1), 1);
    EXPECT_EQ(Attempts(2), 0);

    const double inMenu = RecordKeeper::instance->SecondsIn(2);
    game->StepFor(5);
    EXPECT_EQ(RecordKeeper::instance->SecondsIn(2), inMenu) << "the menu is open";
    Play("menu");
    game->StepFor(2);
    EXPECT_GT(RecordKeeper::instance->SecondsIn(2), inMenu + 1.5);

    game->Restart();
    Settle();
    EXPECT_EQ(Attempts(2), 0) << "a restart before any turn";
    ASSERT_TRUE(Turn('D'));
    EXPECT_EQ(Attempts(2), 1);
    game->Restart();
    Settle();
    game->Undo();  // brings the attempt back
    Settle();
    ASSERT_TRUE(Turn('U'));
    EXPECT_EQ(Attempts(2), 1) << "the restart was taken back";
    game->Restart();
    Settle();
    ASSERT_TRUE(Turn('R'));
    EXPECT_EQ(Attempts(2), 2);
}

// Ctrl+Shift+Z is redo too: the turn comes back and the Z under it undoes nothing. Z alone, and
// Ctrl+Z, still undo.
TEST_F(PlayerAidsTest, CtrlShiftZRedoesAndItsZDoesNotUndo) {
    Open(90);
    ASSERT_TRUE(Turn('U'));
    const std::string after = Key();
    game->Undo();
    Settle();
    auto chord = [this](std::initializer_list<Engine::Key> modifiers) {
        Engine::InputSystem& in = game->input();
        for (Engine::Key m : modifiers) in.QueueEvent(Engine::InputEvent::KeyDown(m));
        in.QueueEvent(Engine::InputEvent::KeyDown(Engine::Key::Z));
        game->StepFor(App::HeadlessGame::kFrame);
        in.QueueEvent(Engine::InputEvent::KeyUp(Engine::Key::Z));
        for (Engine::Key m : modifiers) in.QueueEvent(Engine::InputEvent::KeyUp(m));
        game->StepFor(App::HeadlessGame::kFrame);
        Settle();
    };
    chord({Engine::Key::LeftCtrl, Engine::Key::RightShift});
    EXPECT_EQ(Key(), after);
    EXPECT_EQ(game->UndoDepth(), 1);
    EXPECT_FALSE(State()["canRedo"].get<bool>());
    EXPECT_FALSE(UIManager::instance->menuLayer->undoButton->isPressing)
        << "the undo button was never pressed";
    chord({Engine::Key::LeftCtrl});
    EXPECT_EQ(game->UndoDepth(), 0) << "Ctrl+Z undoes";
    EXPECT_TRUE(State()["canRedo"].get<bool>());
}

// Once a level is solved, a move cuts its closing cascade short; the next level still opens with
// its whole cascade. The same at 30 and at 144 frames a second.
TEST_F(PlayerAidsTest, AMoveAfterASolveSkipsTheClosingButNotTheOpening) {
    for (int fps : {30, 144}) {
        const float frame = 1.0f / static_cast<float>(fps);
        struct Times {
            float closed, opened;
        };
        auto solveLevelOne = [&](bool skip) {
            std::filesystem::remove_all(dir);
            dir = Testing::MakeTestFolder("zentrel-aids");
            game.reset();
            game = std::make_unique<App::HeadlessGame>(GameContent::Shipped(), dir, std::nullopt, 1,
                                                       std::vector<float>{frame});
            auto until = [&](const std::function<bool()>& done) {
                const float end = Engine::Time::time() + 20;
                while (!done() && Engine::Time::time() < end) game->StepFor(frame);
                EXPECT_TRUE(done());
            };
            game->Move('R');
            until([] { return LevelManager::collectedDiamonds == 2; });
            const float solved = Engine::Time::time();
            if (skip) game->Move('U');
            until([] { return LevelManager::levelIndex == 2; });
            const float next = Engine::Time::time();
            EXPECT_TRUE(LevelAnimation::isLevelLoading) << "the opening has begun";
            until([] { return !LevelAnimation::isLevelLoading; });
            return Times{next - solved, Engine::Time::time() - next};
        };
        SCOPED_TRACE(std::to_string(fps) + " frames a second");
        const Times normal = solveLevelOne(false);
        const Times skipped = solveLevelOne(true);
        EXPECT_LT(skipped.closed, normal.closed - 1.0f);
        EXPECT_NEAR(skipped.opened, normal.opened, 2 * frame);
        EXPECT_EQ(SaveManager::GetCurrentLevel(), 2);
        for (auto& e : Finder::allEntities) {
            ASSERT_TRUE(e);
            EXPECT_NEAR(e->transform().localScale().x, 1.0f, 1e-4f) << "every piece opened";
        }
    }
}

// A move made while the next level opens is not taken and not kept for later: the board says it
// is still opening until it has opened, and then takes moves; the move that cuts a closing short
// says nothing. Alike at 30 and at 144 frames a second.
TEST_F(PlayerAidsTest, AMoveDuringTheOpeningIsRefusedWithASign) {
    for (int fps : {30, 144}) {
        SCOPED_TRACE(std::to_string(fps) + " frames a second");
        const float frame = 1.0f / static_cast<float>(fps);
        std::filesystem::remove_all(dir);
        dir = Testing::MakeTestFolder("zentrel-aids");
        game.reset();
        game = std::make_unique<App::HeadlessGame>(GameContent::Shipped(), dir, std::nullopt, 1,
                                                   std::vector<float>{frame});
        auto until = [&](const std::function<bool()>& done) {
            const float end = Engine::Time::time() + 20;
            while (!done() && Engine::Time::time() < end) game->StepFor(frame);
            return done();
        };
        game->Move('R');
        ASSERT_TRUE(until([] { return LevelManager::collectedDiamonds == 2; }));
        game->Move('U');  // cuts the closing short
        EXPECT_FALSE(BoardMessage::Shown());
        ASSERT_TRUE(until([] { return LevelManager::levelIndex == 2; }));
        ASSERT_TRUE(LevelAnimation::isLevelLoading);
        const std::string start = game->StateKey();
        game->Move('R');
        EXPECT_EQ(BoardMessage::Shown(), "The level is still opening");
        ASSERT_TRUE(until([] { return !LevelAnimation::isLevelLoading; }));
        game->StepFor(frame);
        EXPECT_FALSE(BoardMessage::Shown());
        ASSERT_TRUE(game->Settle());
        EXPECT_EQ(game->StateKey(), start) << "the move was not kept for later";
        EXPECT_EQ(game->UndoDepth(), 0);
        ASSERT_TRUE(Turn('R'));
        EXPECT_FALSE(BoardMessage::Shown());
    }
}

}  // namespace Zentrel
