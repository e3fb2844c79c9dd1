/*
 * Builds a small level from a map of cells and plays it in the real game scene, without a window.
 * A test calls Start once, which writes the cells as level text, builds the scene and steps until
 * the opening is over. Turn then sends a move and runs the simulation until the board is at rest,
 * so the next check sees a finished turn. All of this works on the one global runtime, which is
 * reset before and after each test.
 */
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/tween/TweenManager.h"
#include "game/board/Finder.h"
#include "game/board/GridSystem.h"
#include "game/flow/Director.h"
#include "game/flow/GameContent.h"
#include "game/flow/LevelManager.h"
#include "game/presentation/LevelAnimation.h"
#include "game/router/InputManager.h"
#include "game/rules/Character.h"
#include "game/rules/MovementManager.h"
#include "game/scene/GameScene.h"

namespace Zentrel::Testing {

// Cells by number, each with its token; every other cell is empty.
using Cells = std::map<std::pair<int, int>, std::string>;

// Rows are written from the top down: the first line holds y = 7 and the last y = 0, so {0, 7} is
// the very first token. Every token ends in a comma, and keys outside 16 by 8 are dropped
// silently.
inline std::string LevelText(const Cells& cells) {
    std::string text;
    for (int row = 0; row < 8; ++row) {
        int y = 7 - row;
        for (int x = 0; x < 16; ++x) {
            auto it = cells.find({x, y});
            text += (it == cells.end() ? "A0" : it->second) + ",";
        }
        if (y != 0) text += "\n";
    }
    return text;
}

// The board is centred on the origin: cell (0, 0) lies at (-7.5, -3.5) and cell (15, 7) at (7.5,
// 3.5).
inline Engine::Vec2 CellCentre(int x, int y) { return {x - 7.5f, y - 3.5f}; }

// Runs the real game scene headless on a level of its own.
class RulesTest : public ::testing::Test {
protected:
    static const GameContent& Content() { return GameContent::Shipped(); }

    void SetUp() override {
        Engine::Runtime::Get().Reset();
        Director::gameMode = GameMode::Game;
        LevelAnimation::isLevelLoading.Reset();
    }
    void TearDown() override { Engine::Runtime::Get().Reset(); }

    // The characters' places are world positions, so pass them through CellCentre.
    void Start(const Cells& cells, Engine::Vec2 left, Engine::Vec2 right, int moves = 5,
               bool reversed = false) {
        GameLevel level;
        level.characterPositions = {left, right};
        level.entityData = LevelText(cells);
        level.moveCount = moves;
        level.reversed = reversed;
        GameScene::Build(Engine::Runtime::scene(), Content(), level);
        Step();  // the director starts the level
        ASSERT_TRUE(Engine::Runtime::Get().StepUntil([] { return !LevelAnimation::isLevelLoading; },
                                                     kFrame, 10.0f));
    }

    static constexpr float kFrame = 1.0f / 60.0f;
    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Engine::Runtime::Get().Step(kFrame);
    }
    // Steps until no character moves and no piece is being animated.
    static void Settle() {
        // Gives up after 10 simulated seconds without failing the test.
        Engine::Runtime::Get().StepUntil(
            [] {
                for (auto& c : Finder::allCharacters)
                    if (c && c->moving) return false;
                for (auto& e : Finder::allEntities)
                    if (e && Engine::TweenManager::Get().IsTweening(&e->transform())) return false;
                return true;
            },
            kFrame, 10.0f);
        Step();
    }
    static void Turn(Engine::Vec2 d) {
        InputManager::OnMove.Invoke(d);
        Settle();
    }

    MovementManager& Mover() { return *Director::instance->movementManager; }
    Character& Left() { return *Mover().leftCharacter; }
    Character& Right() { return *Mover().rightCharacter; }
    template <class T>
    T* PieceAt(int x, int y) {
        for (T* t : Engine::Runtime::scene().FindObjectsOfType<T>()) {
            Engine::Vec2 p = t->Position2D();
            Engine::Vec2 c = CellCentre(x, y);
            // Half a cell of tolerance, bounds included, also finds pieces standing on a cell's
            // edge; such a piece matches both neighbours.
            if (std::abs(p.x - c.x) <= 0.5f && std::abs(p.y - c.y) <= 0.5f) return t;
        }
        return nullptr;
    }
};

}  // namespace Zentrel::Testing
