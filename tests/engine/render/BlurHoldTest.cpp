#include <gtest/gtest.h>

#include <vector>

#include "engine/render/BlurHold.h"

namespace Engine {
namespace {

// A frame of one world item at x and one UI item at u, blurred by `iterations` or not at all.
DrawList Frame(float x, float u, int iterations = 2) {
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

struct Shown {
    float world, ui;
};

// Frames given to one hold in turn, each with its time: where each frame's world and UI end up.
std::vector<Shown> Play(const std::vector<std::pair<DrawList, double>>& frames) {
    BlurHold hold;
    std::vector<Shown> out;
    for (auto [list, at] : frames) {
        hold.Apply(list, at);
        out.push_back({list.items[0].toTarget.tx, list.items[1].toTarget.tx});
    }
    return out;
}

// The world behind a resting blur stays as it was taken while it keeps changing, until it comes
// to rest or kLongest has passed; the UI over it is always the frame's own; a blur that changes,
// or none, holds nothing.
TEST(BlurHoldTest, TheWorldBehindARestingBlurIsTakenWhenItRestsOrNowAndThen) {
    constexpr double kLong = BlurHold::kLongest;
    struct Case {
        const char* name;
        std::vector<std::pair<DrawList, double>> frames;
        std::vector<float> worlds;  // the world each frame shows
    };
    const Case cases[] = {
        {"a world that keeps changing is held",
         {{Frame(10, 50), 0}, {Frame(20, 51), 0.1}, {Frame(30, 52), 0.2}},
         {10, 10, 10}},
        {"a world that has come to rest is taken",
         {{Frame(10, 50), 0}, {Frame(20, 51), 0.1}, {Frame(20, 52), 0.2}},
         {10, 10, 20}},
        {"a world still changing after the longest hold is taken",
         {{Frame(10, 50), 0}, {Frame(20, 51), 0.1}, {Frame(30, 52), kLong}},
         {10, 10, 30}},
        {"a blur still changing shows every frame's world",
         {{Frame(10, 50, 1), 0}, {Frame(20, 51, 2), 0.1}, {Frame(30, 52, 3), 0.2}},
         {10, 20, 30}},
        {"no blur shows every frame's world",
         {{Frame(10, 50, 0), 0}, {Frame(20, 51, 0), 0.1}, {Frame(30, 52, 0), 0.2}},
         {10, 20, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Shown> shown = Play(c.frames);
        for (size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i].world, c.worlds[i]) << "frame " << i;
            EXPECT_EQ(shown[i].ui, 50 + static_cast<float>(i)) << "frame " << i;
        }
    }
}

// A lost picture takes the next frame's world whole.
TEST(BlurHoldTest, ForgettingTakesTheNextWorld) {
    BlurHold hold;
    DrawList a = Frame(10, 50);
    hold.Apply(a, 0);
    DrawList b = Frame(20, 50);
    EXPECT_TRUE(hold.Apply(b, 0.1));
    hold.Forget();
    DrawList c = Frame(30, 50);
    EXPECT_FALSE(hold.Apply(c, 0.2));
    EXPECT_EQ(c.items[0].toTarget.tx, 30);
}

}  // namespace
}  // namespace Engine
