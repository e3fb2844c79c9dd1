/*
 * Checks how far the top of the game screen shrinks to fit, first through the scale calculation
 * alone on given widths, then through the shipped game run headless at UI scales 1 and 2. The
 * second part compares the laid-out hearts and buttons in canvas units, first with the menu closed
 * and then after opening it. The scale override is set before each game is built and reset once
 * that game is gone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TestFolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render/Canvas.h"
#include "engine/render/RectTransform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/menus/ComponentButton.h"
#include "game/menus/LayerMenu.h"
#include "game/menus/TopBarFit.h"
#include "game/presentation/HeartContainer.h"
#include "game/state/PlayerOptions.h"
#include "game/utils/CameraUtils.h"
#include "headless/HeadlessGame.h"
#include "headless/PlayToken.h"

namespace Zentrel::App {
namespace {

TEST(TopBarFitTest, TheGroupsShrinkOnlyAsFarAsTheRoomAsks) {
    struct Case {
        const char* what;
        float width, left, right, hearts, row, expected;
    };
    // Two limits set the expected scales, with 1 as the cap: half the width less the hearts and a
    // gap, over the right group, and the full width less a gap, over the row. At 960 the first
    // gives 388 / 528, about 0.73. At 200 the half is only 100 while hearts and gap take 130, so
    // the floor of 0.25 decides.
    const Case cases[] = {
        {"room to spare", 1920, 206, 528, 200, 1082, 1.0f},
        {"the right group meets the hearts", 960, 206, 528, 52, 0, (480 - 52 - 40) / 528.0f},
        {"the open menu's row meets the edge", 1000, 206, 300, 50, 1082, (1000 - 40) / 1082.0f},
        {"never below a quarter", 200, 206, 528, 90, 1082, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FLOAT_EQ(TopBarFit::ScaleFor(c.width, c.left, c.right, c.hearts, c.row, 40, 40),
                        c.expected);
    }
}

// With the largest text and buttons, the top of the game screen stays whole: the game buttons
// keep clear of the hearts and every button of the open menu's row is on screen.
TEST(TopBarFitTest, AtTheLargestUiTheTopBarAndTheMenuRowStayOnScreen) {
    const auto dir = Testing::MakeTestFolder("zentrel-topbar");
    for (float scale : {1.0f, 2.0f}) {
        SCOPED_TRACE(scale);
        PlayerOptions::Override(std::nullopt, false, scale);
        {
            HeadlessGame game(GameContent::Shipped(), dir, std::nullopt, 12);
            game.Settle();
            const Engine::Canvas* canvas = nullptr;
            for (auto* c : Engine::Runtime::scene().FindObjectsOfType<Engine::Canvas>())
                if (!canvas) canvas = c;
            ASSERT_NE(canvas, nullptr);
            const Engine::Vec2 size = canvas->size();
            // Local x counts from the pivot: a pivot of 0.5 on a width of 100 gives -50 and 50.
            // The min and max keep the pair in order should a negative scale swap the ends.
            auto edges = [&](const Engine::RectTransform& r) {
                const Engine::Affine2 m = r.LocalToCanvas(size);
                const Engine::Vec2 s = r.SizeIn(size);
                const float x0 = m.Apply({-r.pivot.x * s.x, 0}).x;
                const float x1 = m.Apply({(1 - r.pivot.x) * s.x, 0}).x;
                return std::pair{std::min(x0, x1), std::max(x0, x1)};
            };
            // The hearts shown, in canvas units from the left edge.
            float heartsRight = 0;
            for (const auto& h : HeartContainer::instance->heartSpriteRenderers)
                if (h && h->gameObject().activeInHierarchy() &&
                    std::fabs(h->transform().lossyScale().x) > 1e-3f)
                    heartsRight = std::max(
                        heartsRight,
                        Halvek::Utils::CameraUtils::WorldToCanvas(
                            *canvas, h->transform().position().XY() + Engine::Vec2{0.5f, 0})
                                .x +
                            size.x / 2);
            float buttonsLeft = size.x;
            for (const char* name : {"HintButton", "RedoButton", "UndoButton", "RestartButton"})
                if (auto* g = Engine::Runtime::scene().Find(name))
                    if (auto* r = g->GetComponent<Engine::RectTransform>())
                        buttonsLeft = std::min(buttonsLeft, edges(*r).first);
            EXPECT_GT(heartsRight, size.x / 2);
            // A larger UI scale means a narrower canvas: 1920 units at 1, but 960 at 2.
            EXPECT_FLOAT_EQ(size.x, 1920 / scale);
            EXPECT_LT(heartsRight, buttonsLeft) << "canvas " << size.x;

            std::vector<PlayToken> menu;
            std::string error;
            ASSERT_TRUE(PlayToken::Parse("menu", menu, error)) << error;
            game.Apply(menu.front());
            game.Settle();
            float rowRight = 0;
            for (auto* layer : Engine::Runtime::scene().FindObjectsOfType<LayerMenu>())
                for (const auto& b : layer->activeButtons)
                    if (b && b->rectTransform)
                        rowRight = std::max(rowRight, edges(*b->rectTransform).second);
            // With no button found rowRight would still be 0 and pass the next check, so this one
            // comes first.
            EXPECT_GT(rowRight, 0);
            EXPECT_LE(rowRight, size.x) << "canvas " << size.x;
        }
        PlayerOptions::Reset();
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace Zentrel::App
