/*
 * Checks the camera size worked out for a screen shape, then the row of hearts that shows a move
 * budget and the buttons that change it. The camera cases are plain calculation. The heart tests
 * build their objects by hand in the one global scene and reset the runtime before and after, so
 * that nothing carries over.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/render/SpriteRenderer.h"
#include "game/presentation/CameraSizeManager.h"
#include "game/presentation/HeartContainer.h"

namespace Zentrel {

TEST(CameraSizeManagerTest, NarrowScreensKeepTheWidthAndWideOnesTheHeight) {
    struct Case {
        float aspect, additive, size;
    };
    // The expected sizes start from 16:9. At 4:3 the width is kept, 5 * 1.7778 / 1.3333 = 6.667,
    // and the additive joins the width before the division. At 21:9 the height is kept and the
    // additive is turned into height: 5 + 1.87 / 1.7778 = 6.052.
    for (Case c : {Case{4.0f / 3.0f, 0.0f, 20.0f / 3.0f},
                   Case{4.0f / 3.0f, 1.87f, (5 * 1.7777778f + 1.87f) * 0.75f},
                   Case{21.0f / 9.0f, 1.87f, 5 + 1.87f / 1.7777778f},
                   Case{16.0f / 9.0f, 0.64f, 5 + 0.64f / 1.7777778f}})
        EXPECT_NEAR(CameraSizeManager::CameraSizeFor(c.aspect, 5.0f, c.additive), c.size, 1e-4f)
            << c.aspect;
    EXPECT_GT(CameraSizeManager::CameraSizeFor(21.0f / 9.0f, 5.0f, 1.87f), 6.05f);
}

TEST(HeartContainerTest, SlotsCentreAndFillByTheBudget) {
    Engine::Runtime::Get().Reset();
    auto& scene = Engine::Runtime::scene();
    auto& root = scene.CreateGameObject("hearts");
    auto& hearts = root.AddComponent<HeartContainer>();
    auto& row = scene.CreateGameObject("row", &root.transform());
    hearts.container = &row;
    for (int i = 0; i < 5; ++i)
        hearts.heartSpriteRenderers.emplace_back(
            &scene.CreateGameObject("h", &row.transform()).AddComponent<Engine::SpriteRenderer>());
    // Two of the five slots stay unused, and the row is expected to shift by half a unit for each:
    // 2 * 0.5 = 1.
    hearts.SetMoveContainer(3);
    EXPECT_FLOAT_EQ(row.transform().position().x, 1.0f);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(hearts.heartSpriteRenderers[i]->enabled(), i < 3);
    hearts.SetMoveContainer(7);
    EXPECT_FLOAT_EQ(row.transform().position().x, 0.0f);
    hearts.SetMoveSprites(0);
    EXPECT_EQ(hearts.GetActiveMoveCount(), 0);
    hearts.SetMoveSprites(6);
    EXPECT_EQ(hearts.GetActiveMoveCount(), 5);
    for (auto& r : hearts.heartSpriteRenderers) EXPECT_EQ(r->sprite, hearts.fullHeart);
    Engine::Runtime::Get().Reset();
}

}  // namespace Zentrel

#include "game/menus/GameButtonMoveOperation.h"

namespace Zentrel {

TEST(GameButtonMoveOperationTest, TheEditorBudgetStaysBetweenOneAndFive) {
    Engine::Runtime::Get().Reset();
    auto& scene = Engine::Runtime::scene();
    auto& hearts = scene.CreateGameObject("hearts").AddComponent<HeartContainer>();
    for (int i = 0; i < 5; ++i)
        hearts.heartSpriteRenderers.emplace_back(
            &scene.CreateGameObject("h").AddComponent<Engine::SpriteRenderer>());
    auto& minus = scene.CreateGameObject("minus").AddComponent<GameButtonMoveOperation>();
    minus.operation = -1;
    minus.heartContainer = &hearts;
    auto& plus = scene.CreateGameObject("plus").AddComponent<GameButtonMoveOperation>();
    plus.heartContainer = &hearts;
    auto click = [](GameButtonMoveOperation& b) {
        b.OnEnter();
        b.OnDown();
        b.OnUp();
        b.OnExit();
    };
    // The count starts on the lower limit, so a step of -1 would give 0 and must be refused.
    hearts.SetMoveSprites(1);
    click(minus);
    EXPECT_EQ(hearts.GetActiveMoveCount(), 1);
    hearts.SetMoveSprites(5);
    click(plus);
    EXPECT_EQ(hearts.GetActiveMoveCount(), 5);
    click(minus);
    EXPECT_EQ(hearts.GetActiveMoveCount(), 4);
    // A release after the pointer left changes nothing.
    plus.OnEnter();
    // The pointer leaves before the release, the reverse of click. The count rests at 4, inside
    // both limits, so neither limit could hide a step that went through.
    plus.OnDown();
    plus.OnExit();
    plus.OnUp();
    EXPECT_EQ(hearts.GetActiveMoveCount(), 4);
    Engine::Runtime::Get().Reset();
}

}  // namespace Zentrel
