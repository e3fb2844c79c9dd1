#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include "app/SolveCommand.h"
#include "game/flow/GameContent.h"
#include "headless/HeadlessGame.h"
#include "solver/TurnRules.h"

#include "TestFolder.h"

// The rules must not depend on the display: the same inputs give the same deaths, pickups and
// positions at every frame rate and through long frames. Each case names what decides it.
namespace Zentrel {

namespace {

using Cells = std::map<std::pair<int, int>, std::string>;

// A level from pieces by cell (x, y), (0, 0) at the bottom left, and the characters' cells.
GameLevel Board(const Cells& pieces, std::pair<int, int> left, std::pair<int, int> right,
                int moves = 5) {
    GameLevel level;
    auto centre = [](std::pair<int, int> c) {
        return Engine::Vec2{c.first - 7.5f, c.second - 3.5f};
    };
    level.characterPositions = {centre(left), centre(right)};
    std::string text;
    for (int y = 7; y >= 0; --y) {
        for (int x = 0; x < 16; ++x) {
            auto it = pieces.find({x, y});
            text += (it == pieces.end() ? "A0" : it->second) + ",";
        }
        if (y) text += "\n";
    }
    level.entityData = text;
    level.moveCount = moves;
    return level;
}

struct Outcome {
    bool leftAlive = true;
    bool rightAlive = true;
    bool solved = false;
    int movesLeft = 4;
};

class FrameRateTest : public ::testing::Test {
protected:
    void SetUp() override { dir = Testing::MakeTestFolder("zentrel-framerate"); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Plays one input at a steady rate, or with a long frame among short ones.
    nlohmann::json Play(const GameLevel& level, char input, std::vector<float> frames) {
        std::filesystem::remove_all(dir / "data");
        App::HeadlessGame game(GameContent::Shipped(), dir / "data", level, std::nullopt,
                               std::move(frames));
        game.Move(input);
        game.Settle();
        return nlohmann::json::parse(game.StateJson(true));
    }

    void Expect(const char* name, const GameLevel& level, char input, Outcome want) {
        const std::vector<std::vector<float>> rates = {
            {1 / 30.0f}, {1 / 60.0f}, {1 / 144.0f}, {1 / 240.0f}, {1 / 60.0f, 1 / 60.0f, 0.25f}};
        nlohmann::json first;
        for (const auto& frames : rates) {
            SCOPED_TRACE(::testing::Message() << name << " at frames of " << frames.back() << " s");
            const nlohmann::json j = Play(level, input, frames);
            EXPECT_EQ(j["characters"][0]["alive"], want.leftAlive);
            EXPECT_EQ(j["characters"][1]["alive"], want.rightAlive);
            EXPECT_EQ(j["solved"], want.solved);
            if (!want.solved) {
                EXPECT_EQ(j["movesLeft"], want.movesLeft);
            }
            // Everything else the game shows is the same too.
            if (first.is_null()) {
                first = j;
            } else if (!want.solved) {
                EXPECT_EQ(j["characters"], first["characters"]);
            }
        }
        // The solver decides the same.
        std::string error;
        auto model = App::SolveCommand::Model(level, error);
        ASSERT_TRUE(model) << error;
        const Solver::Direction d = input == 'R'   ? Solver::Direction::Right
                                    : input == 'L' ? Solver::Direction::Left
                                    : input == 'U' ? Solver::Direction::Up
                                                   : Solver::Direction::Down;
        const Solver::TurnResult turn = Solver::TurnRules::Play(*model, {d});
        EXPECT_EQ(turn.outcome == Solver::TurnOutcome::Solved, want.solved) << name;
        if (!want.solved) {
            EXPECT_EQ(turn.state.alive[0], want.leftAlive) << name;
            EXPECT_EQ(turn.state.alive[1], want.rightAlive) << name;
        }
    }

    std::filesystem::path dir;
};

}  // namespace

// A triangle pointing up (E0) steps down into the cell below it; one pointing left (E1) steps
// right.
TEST_F(FrameRateTest, TriangleContactsAreDecidedOnTheFixedStepWhateverTheFrameRate) {
    const Outcome survives{}, leftDies{false, true, false, 4};
    // The character stops in the cell the triangle has just left: their colliders never meet.
    Expect("stops where it left", Board({{{3, 3}, "E0"}, {{4, 3}, "W0"}}, {1, 3}, {9, 1}), 'R',
           survives);
    // It crosses the cell the triangle left late in its slide: the triangle is gone by then.
    Expect("crosses late", Board({{{5, 3}, "E0"}}, {1, 3}, {9, 1}), 'R', survives);
    // It crosses that cell at once: the triangle is still there.
    Expect("crosses early", Board({{{2, 3}, "E0"}}, {1, 3}, {9, 1}), 'R', leftDies);
    // It crosses the cell the triangle steps into as the triangle arrives.
    Expect("crosses where it steps in", Board({{{3, 4}, "E0"}}, {1, 3}, {9, 1}), 'R', leftDies);
    // It stands, held by the edge, where the triangle steps in.
    Expect("stands where it steps in", Board({{{6, 4}, "E0"}}, {6, 3}, {9, 1}), 'R', leftDies);
    // The second diamond, taken early by the right character, switches the colliders off before
    // the left one crosses the triangle's new cell: solved, nobody dies.
    Expect("second diamond first",
           Board({{{2, 3}, "D0"}, {{10, 3}, "D0"}, {{5, 4}, "E0"}}, {1, 3}, {9, 3}), 'R',
           {true, true, true, 4});
}

TEST_F(FrameRateTest, ASlideTakesEveryPickupOnItsPathAtTwentyAndAtTwoHundredFortyFrames) {
    // Extra moves side by side and a trigger among them: a slide at 22 cells a second crosses
    // more than one cell in a frame at 20 frames a second.
    const GameLevel level = Board({{{2, 3}, "M0"},
                                   {{3, 3}, "M0"},
                                   {{4, 3}, "T0"},
                                   {{5, 3}, "M0"},
                                   {{10, 5}, "M0"},
                                   {{11, 5}, "M0"}},
                                  {1, 3}, {9, 5});
    for (float frame : {1 / 20.0f, 1 / 240.0f}) {
        SCOPED_TRACE(frame);
        const nlohmann::json j = Play(level, 'R', {frame});
        EXPECT_EQ(j["movesLeft"], 5 - 1 + 5);
        EXPECT_EQ(j["characters"][0]["x"], 6 - 7.5);
        EXPECT_EQ(j["characters"][1]["x"], 14 - 7.5);
        for (const auto& piece : j["pieces"]) EXPECT_FALSE(piece["visible"]) << piece.dump();
    }
}

namespace {

struct CommandRun {
    int status;
    std::string out;
};

CommandRun Zentrel(const std::string& args) {
    const std::string command = std::string(ZENTREL_BINARY) + " " + args + " 2>/dev/null";
    CommandRun r{0, ""};
    FILE* p = popen(command.c_str(), "r");
    std::array<char, 4096> buffer{};
    while (size_t n = fread(buffer.data(), 1, buffer.size(), p)) r.out.append(buffer.data(), n);
    const int raw = pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

}  // namespace

TEST(PlayFps, TheSameInputsPrintTheSameStateAtEveryRateAndBadRatesAreRefused) {
    // Level 21's recorded solution once failed at 30 and 144 frames a second.
    std::ifstream in(GameContent::Shipped().assetDir / "levels" / "solutions.json");
    const nlohmann::json solutions = nlohmann::json::parse(in);
    for (int level : {21, 45, 90}) {
        const std::string inputs = solutions[std::to_string(level)].get<std::string>();
        const std::string args =
            "play --level " + std::to_string(level) + " --inputs " + inputs + " --trace --fps ";
        const CommandRun reference = Zentrel(args + "60");
        ASSERT_EQ(reference.status, 0);
        EXPECT_NE(reference.out.find("\"solved\":true"), std::string::npos) << level;
        for (const char* fps : {"20", "30", "144", "240"}) {
            SCOPED_TRACE(::testing::Message() << "level " << level << " at " << fps);
            const CommandRun r = Zentrel(args + fps);
            EXPECT_EQ(r.status, 0);
            EXPECT_EQ(r.out, reference.out);
        }
    }
    for (const char* bad : {"19", "241", "sixty", "60.5", ""})
        EXPECT_EQ(Zentrel(std::string("play --fps ") + bad).status, 2) << bad;
}

}  // namespace Zentrel
