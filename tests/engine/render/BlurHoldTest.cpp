#include <gtest/gtest.h>

#include "engine/render/BlurHold.h"

namespace Engine {
namespace {

// A frame of one world item at x and one UI item at u, blurred by `iterations` or not at all.
DrawList Frame(float x, float u, int iterations) {
    DrawList list;
    list.targetSize = {320, 180};
    DrawItem world, ui;
    world.toTarget.tx = x;
    ui.toTarget.tx = u;
    list.items = {world, ui};
    list.uiStart = 1;
    list.blur = iterations > 0;
    list.blurDownsample = 1;
    list.blurIterations = iterations;
    return list;
}

// The world behind a blur that has come to rest stays as it was taken until the interval has
// passed; the UI over it is always this frame's; a blur that changes, or none, holds nothing.
TEST(BlurHoldTest, TheWorldBehindARestingBlurIsTakenAfreshOnlyNowAndThen) {
    constexpr double kAfter = BlurHold::kInterval;
    struct Case {
        const char* name;
        int firstBlur, secondBlur;
        double secondAt;
        bool held;
    };
    const Case cases[] = {
        {"the same blur within the interval: the first world stays", 2, 2, kAfter / 2, true},
        {"the same blur after the interval: the new world", 2, 2, kAfter, false},
        {"a blur still changing: every frame's world", 1, 2, kAfter / 2, false},
        {"no blur: every frame's world", 0, 0, kAfter / 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BlurHold hold;
        DrawList first = Frame(10, 50, c.firstBlur);
        EXPECT_FALSE(hold.Apply(first, 1.0));
        DrawList second = Frame(20, 60, c.secondBlur);
        EXPECT_EQ(hold.Apply(second, 1.0 + c.secondAt), c.held);
        ASSERT_EQ(second.items.size(), 2u);
        EXPECT_EQ(second.items[0].toTarget.tx, c.held ? 10 : 20);
        EXPECT_EQ(second.items[1].toTarget.tx, 60);
    }
}

// Once taken afresh, a world is held again from then on; a lost picture takes the next one.
TEST(BlurHoldTest, ATakenWorldIsHeldFromThenOnAndForgetTakesTheNext) {
    BlurHold hold;
    DrawList a = Frame(10, 50, 2);
    hold.Apply(a, 0);
    DrawList b = Frame(20, 50, 2);
    hold.Apply(b, BlurHold::kInterval);
    DrawList c = Frame(30, 50, 2);
    EXPECT_TRUE(hold.Apply(c, BlurHold::kInterval * 1.5));
    EXPECT_EQ(c.items[0].toTarget.tx, 20);
    hold.Forget();
    DrawList d = Frame(40, 50, 2);
    EXPECT_FALSE(hold.Apply(d, BlurHold::kInterval * 1.6));
    EXPECT_EQ(d.items[0].toTarget.tx, 40);
}

}  // namespace
}  // namespace Engine
