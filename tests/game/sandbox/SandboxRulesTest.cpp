/*
 * Opens small levels in the editor and checks which pieces the checks before play remove, which
 * registry slots a rebuilt level fills, and how world positions map to sides, ring cells and
 * portal places. Levels are written as cells with short codes, turned into level text and opened
 * through the director. Game mode, the runtime and the loading and menu flags are static state
 * shared between tests, so each run begins by resetting them.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "game/board/GridEntity.h"
#include "game/board/GridSystem.h"
#include "game/board/LevelEditorFactory.h"
#include "game/flow/Director.h"
#include "game/flow/GameContent.h"
#include "game/menus/UIManager.h"
#include "game/presentation/LevelAnimation.h"
#include "game/rules/Character.h"
#include "game/rules/RulesFixture.h"
#include "game/sandbox/SandboxManager.h"
#include "game/scene/GameScene.h"

namespace Zentrel {

namespace {

using Testing::Cells;
using Counts = std::map<std::string, int>;

// The editor opened on a level of its own, with the checks before play run by hand.
class SandboxRulesTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        Engine::Runtime::Get().Reset();
        Director::gameMode = GameMode::Game;
        LevelAnimation::isLevelLoading.Reset();
        UIManager::isMenuMoving.Reset();
    }
    void TearDown() override {
        Engine::Runtime::Get().Reset();
        Director::gameMode = GameMode::Game;
    }

    // Builds the scene, hands it the level, then steps: the first frame lets the director open the
    // editor, and further ones run until the menu has stopped moving, with 5 seconds as the limit.
    // Editor() reads Director::instance without a check, so it may be called only after this.
    void Open(const Cells& cells, std::vector<Engine::Vec2> characters = {}) {
        GameLevel level;
        level.characterPositions = characters;
        level.entityData = Testing::LevelText(cells);
        GameScene::Build(Engine::Runtime::scene(), GameContent::Shipped());
        GameScene::StartInEditor(level);
        Engine::Runtime::Get().Step(kFrame);  // the director opens the editor
        Engine::Runtime::Get().StepUntil([] { return !UIManager::isMenuMoving; }, kFrame, 5.0f);
    }
    static SandboxManager& Editor() { return *Director::instance->sandboxManager; }

    // Tallies the pieces left in the scene by name. A kind with no piece gets no entry at all, so
    // an expected map lists just the survivors, and an empty map means none of these ten kinds is
    // left.
    static Counts Count() {
        static const char* names[] = {
            "WallDefault", "WallCorner", "WallPipe", "WallInteractable", "WallInteractableTrigger",
            "Diamond",     "ExtraMove",  "Portal",   "Jumper",           "Triangle"};
        Counts counts;
        for (GridEntity* e : Engine::Runtime::scene().FindObjectsOfType<GridEntity>(true))
            for (const char* n : names)
                if (LevelEditorFactory::TypeByName(n) == std::type_index(typeid(*e))) ++counts[n];
        return counts;
    }
};

struct RuleCase {
    const char* name;
    Cells cells;
    Counts after;
};

}  // namespace

// Each row is a level and the counts expected after the checks. The jumper on (1, 3) pushes off
// (0, 3), an empty ring cell, and stays; the one on (3, 3) with nothing on (2, 3) goes. Triangles
// on (3, 3) moving down and (3, 1) moving up both aim at (3, 2), so one remains. Those on (6, 3)
// and (6, 5) move sideways in opposite directions, and the one bound for column 7 would enter the
// gap.
TEST_F(SandboxRulesTest, TheChecksBeforePlayRemoveWhatCannotWork) {
    // Jumper "J0" faces right and pushes off the cell on its left; triangle "E0" moves down one
    // cell, "E2" up one.
    const std::vector<RuleCase> cases = {
        {"a lone portal goes, a pair stays",
         {{{0, 3}, "O0"}, {{8, 2}, "O0"}, {{15, 4}, "O2"}},
         {{"Portal", 2}}},
        {"locks with the only trigger on the other side: both go",
         {{{3, 3}, "T0"}, {{10, 3}, "L0"}, {{11, 4}, "L0"}},
         {}},
        {"a trigger and two locks on one side stay",
         {{{3, 3}, "T0"}, {{4, 4}, "L0"}, {{5, 5}, "L0"}},
         {{"WallInteractableTrigger", 1}, {"WallInteractable", 2}}},
        {"a jumper against a closed wall stays",
         {{{3, 3}, "J0"}, {{2, 3}, "W0"}},
         {{"Jumper", 1}, {"WallDefault", 1}}},
        {"a jumper against a pipe open towards it goes",
         {{{3, 3}, "J0"}, {{2, 3}, "P0"}},
         {{"WallPipe", 1}}},
        {"a jumper against a pipe turned across stays",
         {{{3, 3}, "J0"}, {{2, 3}, "P1"}},
         {{"Jumper", 1}, {"WallPipe", 1}}},
        {"a jumper against a corner open elsewhere stays",
         {{{3, 3}, "J0"}, {{2, 3}, "C0"}},
         {{"Jumper", 1}, {"WallCorner", 1}}},
        {"a jumper against an empty ring cell stays", {{{1, 3}, "J0"}}, {{"Jumper", 1}}},
        {"a jumper against a portal on the ring goes",
         {{{1, 3}, "J0"}, {{0, 3}, "O0"}, {{0, 5}, "O0"}},
         {{"Portal", 2}}},
        {"a jumper against nothing goes", {{{3, 3}, "J0"}}, {}},
        {"a jumper against a diamond goes", {{{3, 3}, "J0"}, {{2, 3}, "D0"}}, {{"Diamond", 1}}},
        {"a triangle with room stays", {{{3, 3}, "E0"}}, {{"Triangle", 1}}},
        {"a triangle moving onto a piece goes",
         {{{3, 3}, "E0"}, {{3, 2}, "W0"}},
         {{"WallDefault", 1}}},
        {"a triangle moving onto the ring goes", {{{3, 1}, "E0"}}, {}},
        // The ring runs down both sides of the middle gap too (columns 7 and 8).
        {"a jumper against an empty ring cell by the gap stays", {{{8, 3}, "J0"}}, {{"Jumper", 1}}},
        {"a jumper against a wall beside the gap stays",
         {{{10, 3}, "J0"}, {{9, 3}, "W0"}},
         {{"Jumper", 1}, {"WallDefault", 1}}},
        {"of two triangles turned across, the one moving into the gap goes",
         {{{6, 3}, "E1"}, {{6, 5}, "E3"}},
         {{"Triangle", 1}}},
        {"two triangles with one target: the second goes",
         {{{3, 3}, "E0"}, {{3, 1}, "E2"}},
         {{"Triangle", 1}}},
    };
    for (const RuleCase& c : cases) {
        // googletest calls SetUp and TearDown once for the whole test, so the loop calls them
        // itself to give each row a fresh runtime; otherwise pieces of the previous level could be
        // counted.
        SetUp();
        Open(c.cells);
        Editor().ApplyFinalRules();
        EXPECT_EQ(Count(), c.after) << c.name;
        TearDown();
    }
}

// Columns 0 to 7 are the left side and 8 to 15 the right, so the diamonds on columns 3 and 10 fill
// one slot each, while the portal on column 0 and the trigger on column 4 leave the right side's
// slots empty. The extra move has a single slot, not one for each side.
TEST_F(SandboxRulesTest, TheRegistryIsFilledFromTheRebuiltLevel) {
    Open({{{3, 3}, "D0"}, {{10, 3}, "D0"}, {{0, 3}, "O0"}, {{4, 4}, "T0"}, {{12, 5}, "M0"}},
         {{-5.5f, -1.5f}, {2.5f, -1.5f}});
    SandboxManager& e = Editor();
    EXPECT_TRUE(e.leftCharacter && e.rightCharacter);
    EXPECT_TRUE(e.leftDiamond && e.rightDiamond);
    EXPECT_EQ(e.leftPortals.size(), 1u);
    EXPECT_TRUE(e.rightPortals.empty());
    EXPECT_TRUE(e.leftWallInteractableTrigger);
    EXPECT_FALSE(e.rightWallInteractableTrigger);
    EXPECT_TRUE(e.currentExtraMove);
    // Cleaning destroys everything; the slots then read as empty without being cleared.
    SandboxManager::CleanArea();
    EXPECT_FALSE(e.leftDiamond || e.rightDiamond || e.leftCharacter || e.currentExtraMove);
    EXPECT_TRUE(Engine::Runtime::scene().FindObjectsOfType<GridEntity>().empty());
}

TEST_F(SandboxRulesTest, PlacementGeometry) {
    // Cell (3, 3) is centred on (-4.5, -0.5); the character stands 0.00001 off it on both axes, so
    // an exact comparison of positions would miss it.
    Open({}, {{-4.5f + 1e-5f, -0.5f - 1e-5f}});
    EXPECT_EQ(SandboxManager::GetEntitySide({-0.5f, 2}), -1);
    EXPECT_EQ(SandboxManager::GetEntitySide({0.5f, 2}), 1);
    struct Ring {
        int x, y;
        bool out;
    };
    for (Ring r : {Ring{0, 3, true}, Ring{7, 3, true}, Ring{8, 3, true}, Ring{15, 3, true},
                   Ring{4, 0, true}, Ring{4, 7, true}, Ring{1, 1, false}, Ring{14, 6, false}})
        EXPECT_EQ(SandboxManager::IsOutGrid(Testing::CellCentre(r.x, r.y)), r.out)
            << r.x << ", " << r.y;
    // A character a hair off its cell centre is still found there.
    Character* found = nullptr;
    EXPECT_TRUE(SandboxManager::IsThereACharacter(Testing::CellCentre(3, 3), &found));
    EXPECT_NE(found, nullptr);
    EXPECT_FALSE(SandboxManager::IsThereACharacter(Testing::CellCentre(4, 3)));
    const auto portal = SandboxManager::AdjustPortal(Testing::CellCentre(4, 7));
    // Cell (4, 7) on the top ring is centred on (-3.5, 3.5); the portal is moved half a cell down,
    // towards the field, and turned to match.
    EXPECT_EQ(portal.position, (Engine::Vec2{-3.5f, 3.0f}));
    EXPECT_FLOAT_EQ(portal.rotation.z, -90);
}

}  // namespace Zentrel
