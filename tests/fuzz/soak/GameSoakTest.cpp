#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>

#include <nlohmann/json.hpp>

#include "TestFolder.h"
#include "engine/core/Runtime.h"
#include "engine/tween/TweenManager.h"
#include "game/board/CellData.h"
#include "game/board/GridSystem.h"
#include "game/flow/Director.h"
#include "game/flow/LevelManager.h"
#include "game/rules/ExtraMove.h"
#include "game/rules/Jumper.h"
#include "game/rules/MovementManager.h"
#include "game/rules/Portal.h"
#include "game/rules/RedoManager.h"
#include "game/rules/UndoManager.h"
#include "game/services/LevelRecords.h"
#include "headless/HeadlessGame.h"
#include "headless/PlayToken.h"

namespace Zentrel::App {

namespace {

using Engine::Vec2;

// Every registered piece stands in the cell it is registered in, and in that one only; an empty
// string when so, else what is wrong.
std::string RegistrationFault() {
    std::map<const GridEntity*, int> seen;
    for (int x = 0; x < GridSystem::gridSize.x; ++x)
        for (int y = 0; y < GridSystem::gridSize.y; ++y) {
            CellData* cell = GridSystem::GetCellData(x, y);
            if (!cell || !cell->entity) continue;
            GridEntity* e = cell->entity.Get();
            ++seen[e];
            Vec2 p = e->Position2D();
            if (auto* portal = dynamic_cast<Portal*>(e)) p -= portal->Facing() * 0.5f;
            if (auto* jumper = dynamic_cast<Jumper*>(e)) p += jumper->Facing() * 0.5f;
            const Engine::GridXY at = GridSystem::GetXY(p);
            if (at.x != x || at.y != y)
                return "a piece at (" + std::to_string(at.x) + ", " + std::to_string(at.y) +
                       ") is registered in (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
    for (auto& [e, n] : seen)
        if (n != 1) return "a piece holds " + std::to_string(n) + " cells";
    return "";
}

int Count(const char* name, int fallback) {
    const char* n = std::getenv(name);
    return n && std::atoi(n) > 0 ? std::atoi(n) : fallback;
}

}  // namespace

// The whole game played at random with the sanitizers on: turns, undos, redos and restarts (some
// given mid-turn; an undo right after a restart brings the attempt back), hints, the menu opened
// and its level arrows pressed, best solutions played back and stopped, short waits. After each
// input has settled (a turn that never ends is ended by an undo), the board's registrations hold
// and the budget adds up, and the redo list knows the input of every turn on the undo list.
TEST(GameSoakTest, RandomPlayAcrossLevelsAndTheMenuKeepsTheBoardConsistent) {
    const GameContent& content = GameContent::Shipped();
    const unsigned seed = static_cast<unsigned>(Count("ZENTREL_SOAK_SEED", 20261224));
    std::mt19937 rng(seed);
    const int games = Count("ZENTREL_SOAK_GAMES", 6);
    const int steps = Count("ZENTREL_SOAK_STEPS", 80);
    std::vector<PlayToken> tokens;
    std::string error;
    ASSERT_TRUE(
        PlayToken::Parse("U,D,L,R,U,D,L,R,U,D,L,R,undo,undo,restart,menu,submit,"
                         "click:next,click:previous,click:menu,click:undo,wait:0.05,"
                         "redo,redo,click:redo,hint,click:replay,wait:1",
                         tokens, error))
        << error;
    std::ifstream solutionsFile(GameContent::DefaultAssetDir() / "levels" / "solutions.json");
    const nlohmann::json solutions = nlohmann::json::parse(solutionsFile);
    std::uniform_int_distribution<int> level(1, GameContent::kLevelCount), pick(0, 99);
    std::uniform_int_distribution<std::size_t> token(0, tokens.size() - 1);
    for (int g = 0; g < games; ++g) {
        const int start = level(rng);
        SCOPED_TRACE("seed " + std::to_string(seed) + ", game " + std::to_string(g) +
                     " from level " + std::to_string(start));
        const auto folder = Testing::MakeTestFolder("zentrel-soak");
        // Every level solved before, with its recorded solution, so that the level select can
        // play any of them back.
        LevelRecords::Open(folder);
        for (const auto& [number, inputs] : solutions.items()) {
            LevelRecord& r = LevelRecords::Edit(std::stoi(number));
            r.solved = true;
            r.attempts = 1;
            r.bestSolution = inputs.get<std::string>();
            r.fewestMoves =
                static_cast<int>(std::count(r.bestSolution.begin(), r.bestSolution.end(), ',')) + 1;
        }
        LevelRecords::Save();
        LevelRecords::Close();
        {
            HeadlessGame game(content, folder, std::nullopt, start);
            std::string played;
            for (int i = 0; i < steps; ++i) {
                const PlayToken& t = tokens[token(rng)];
                played += t.text + " ";
                game.Apply(t);
                if (pick(rng) < 25) continue;  // the next input lands mid-turn
                if (!game.Settle(30.0f)) {
                    // A character handed back and forth between two portals that lead into
                    // walls: only an undo or a restart ends that turn.
                    game.Undo();
                    played += "undo ";
                    ASSERT_TRUE(game.Settle(30.0f)) << "an undo did not end the turn: " << played;
                }
                const std::string fault = RegistrationFault();
                ASSERT_EQ(fault, "") << "after " << played;
                MovementManager* mover = Director::instance->movementManager.Get();
                const auto& shipped =
                    content.levels[static_cast<std::size_t>(LevelManager::levelIndex - 1)];
                ASSERT_TRUE(mover && shipped);
                int extras = 0;
                for (auto* m : Engine::Runtime::scene().FindObjectsOfType<ExtraMove>())
                    extras += m->interactedOnce;
                ASSERT_EQ(mover->move, shipped->moveCount - game.UndoDepth() + extras)
                    << "the budget does not add up after " << played;
                ASSERT_EQ(Director::instance->redoManager->turns.size(),
                          static_cast<std::size_t>(game.UndoDepth()))
                    << "after " << played;
            }
        }
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
}

}  // namespace Zentrel::App
