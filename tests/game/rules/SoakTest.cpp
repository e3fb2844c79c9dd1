#include <random>

#include "RulesFixture.h"

#include "game/rules/ExtraMove.h"
#include "game/rules/Jumper.h"
#include "game/rules/Portal.h"
#include "game/rules/RedoManager.h"
#include "game/rules/UndoManager.h"

using Engine::Vec2;

namespace Zentrel::Testing {

namespace {

// A random board with every piece kind, characters on free interior cells.
Cells RandomBoard(std::mt19937& rng, std::pair<int, int>& left, std::pair<int, int>& right) {
    static const char* kinds[] = {"W", "C", "P", "L", "T", "D", "M", "O", "J", "E", "Y", "Z"};
    Cells cells;
    std::uniform_int_distribution<int> kind(0, 11), digit(0, 3), coin(0, 5);
    for (int half = 0; half < 2; ++half)
        for (int x = 1 + half * 8; x <= 6 + half * 8; ++x)
            for (int y = 1; y <= 6; ++y)
                if (coin(rng) == 0)
                    cells[{x, y}] = std::string(kinds[kind(rng)]) + std::to_string(digit(rng));
    // The ring keeps the cells that pieces stand on: a few walls there too.
    for (int i = 0; i < 4; ++i) cells[{0, 1 + i}] = "W0";
    std::uniform_int_distribution<int> cell(1, 6);
    for (auto* c : {&left, &right}) {
        do {
            *c = {cell(rng) + (c == &right ? 8 : 0), cell(rng)};
        } while (cells.count(*c));
    }
    return cells;
}

}  // namespace

// Random turns, undos, redos and restarts (and undos of restarts), some in the middle of a turn;
// after each settled step every registered piece stands in its cell, no piece holds two cells,
// the budget adds up, and the redo list knows the input of every turn on the undo list.
TEST_F(RulesTest, RandomPlayKeepsTheBoardConsistent) {
    std::mt19937 rng(20261222);
    for (int board = 0; board < 24; ++board) {
        std::pair<int, int> l, r;
        Cells cells = RandomBoard(rng, l, r);
        SCOPED_TRACE("board " + std::to_string(board) + ": " + LevelText(cells));
        SetUp();
        const int budget = 5;
        Start(cells, CellCentre(l.first, l.second), CellCentre(r.first, r.second), budget);
        std::uniform_int_distribution<int> action(0, 11), dir(0, 3), frames(0, 6);
        const Vec2 dirs[] = {Vec2::Up(), Vec2::Down(), Vec2::Left(), Vec2::Right()};
        for (int i = 0; i < 120; ++i) {
            int a = action(rng);
            if (a < 7)
                InputManager::OnMove.Invoke(dirs[dir(rng)]);
            else if (a < 9)
                Director::instance->MakeUndo();
            else if (a < 10)
                Director::instance->ReplayLevel();
            else
                Director::instance->redoManager->Redo();
            Step(frames(rng));  // sometimes the next action lands mid-turn
            if (action(rng) < 7) {
                Engine::Runtime::Get().StepUntil(
                    [] {
                        for (auto& c : Finder::allCharacters)
                            if (c && c->moving && c->IsAlive()) return false;
                        return true;
                    },
                    kFrame, 3.0f);
                Step(20);
            }
            RedoManager& redo = *Director::instance->redoManager;
            if (redo.IsRestoring()) {
                // An undone restart plays the attempt back: let it finish before the checks.
                ASSERT_TRUE(Engine::Runtime::Get().StepUntil(
                    [&redo] { return !redo.IsRestoring(); }, kFrame, 30.0f));
                Step(20);
            }
            ASSERT_EQ(redo.turns.size(), Director::instance->undoManager->undoableMoves.size())
                << "step " << i;
            // Every registered piece stands in the cell it is registered in, and in one only.
            std::map<const GridEntity*, int> seen;
            for (int x = 0; x < 16; ++x)
                for (int y = 0; y < 8; ++y) {
                    CellData* cell = GridSystem::GetCellData(x, y);
                    if (!cell || !cell->entity) continue;
                    GridEntity* e = cell->entity.Get();
                    ++seen[e];
                    Vec2 p = e->Position2D();
                    if (auto* portal = dynamic_cast<Portal*>(e)) p -= portal->Facing() * 0.5f;
                    if (auto* jumper = dynamic_cast<Jumper*>(e)) p += jumper->Facing() * 0.5f;
                    if (Engine::TweenManager::Get().IsTweening(&e->transform())) continue;
                    ASSERT_EQ(GridSystem::GetXY(p), Engine::GridXY(x, y)) << "step " << i;
                }
            for (auto& [e, n] : seen) ASSERT_EQ(n, 1);
            bool turning = false;
            for (auto& c : Finder::allCharacters) turning |= c && c->moving;
            if (!turning) {
                int extras = 0;
                for (auto* m : Engine::Runtime::scene().FindObjectsOfType<ExtraMove>())
                    extras += m->interactedOnce;
                int turns = static_cast<int>(Director::instance->undoManager->undoableMoves.size());
                ASSERT_EQ(Mover().move, budget - turns + extras) << "step " << i;
            }
        }
        TearDown();
    }
}

}  // namespace Zentrel::Testing
