#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "TweenFixture.h"

namespace Engine {
namespace {

// The level cascade as the game builds it: a sound at the start of the timeline, then every item
// scales for 0.2 s, each starting a gap after the one before. Tiles and pieces share one counter
// b and a gap of 0.06 - 0.0005 b; hearts keep a gap of 0.06. A last callback at the latest end
// stops the sound. The timeline is stepped in 1 ms frames.
class CascadeTest : public TweenFixture {
protected:
    static constexpr float kLoadingTime = 0.2f;
    static constexpr float kNextTileDelay = 0.06f;
    static constexpr float kAccelerator = 0.0005f;
    static constexpr float kFrame = 0.001f;

    struct Item {
        Vec3 scale;
        double startedAt = -1.0;   // clock of the frame that fired OnStart
        double exactStart = -1.0;  // that clock minus the time the item had already played
    };

    void Build(int tilesAndPieces, int hearts, float lead) {
        items.assign(tilesAndPieces + hearts, Item{});
        sequence = Tweens::Sequence();
        sequence->InsertCallback(0.0f, [this] { soundAt = clock; });
        float start = 0.0f;
        float latestEnd = 0.0f;
        for (int i = 0; i < static_cast<int>(items.size()); ++i) {
            const int b = i;  // hearts come last and no longer read it
            start += i < tilesAndPieces ? kNextTileDelay - kAccelerator * b : kNextTileDelay;
            Item& item = items[i];
            item.scale = Vec3{0.0f, 0.0f, 0.0f};
            auto grow = Tweens::To<Vec3>([&item] { return item.scale; },
                                         [&item](Vec3 v) { item.scale = v; },
                                         Vec3{1.0f, 1.0f, 0.0f}, kLoadingTime);
            Tweener<Vec3>* self = grow.get();
            grow->SetEase(Ease::OutBack)
                .OnStart([this, &item] { item.startedAt = clock; })
                .OnUpdate([this, &item, self] {
                    if (item.exactStart < 0.0) item.exactStart = clock - self->Elapsed();
                });
            sequence->Insert(start, grow);
            latestEnd = std::max(latestEnd, start + kLoadingTime);
        }
        sequence->InsertCallback(latestEnd, [this] { soundStoppedAt = clock; });
        sequence->OnComplete([this] { completedAt = clock; });
        if (lead > 0.0f) sequence->PrependInterval(lead);
    }

    void Run() {
        for (int frame = 1; frame <= 10000 && sequence->IsActive(); ++frame) {
            clock = frame * static_cast<double>(kFrame);
            Step(kFrame);
        }
    }

    // When tile or piece b starts after the sound.
    static double ExpectedStart(int b) { return (b + 1) * 0.06 - 0.0005 * b * (b + 1) / 2.0; }

    std::vector<Item> items;
    SequencePtr sequence;
    double clock = 0.0;
    double soundAt = -1.0;
    double soundStoppedAt = -1.0;
    double completedAt = -1.0;
};

class OpeningCascadeTest : public CascadeTest, public testing::WithParamInterface<float> {};

// 40 tiles, 12 pieces and 3 hearts; the parameter is the pause the opening leaves first while the
// menu is open.
TEST_P(OpeningCascadeTest, EveryItemStartsOnTimeToTheMillisecond) {
    const float lead = GetParam();
    Build(52, 3, lead);
    Run();

    // Each start is seen at the first 1 ms frame at or past it, and the time each item had already
    // played at that frame recovers the start exactly: no surplus is lost along the cascade.
    ASSERT_GE(soundAt, 0.0);
    EXPECT_NEAR(soundAt, lead, 1e-3 + 1e-9);
    for (int i = 0; i < 55; ++i) {
        SCOPED_TRACE(i);
        const double expected =
            lead + (i < 52 ? ExpectedStart(i) : ExpectedStart(51) + 0.06 * (i - 51));
        EXPECT_GE(items[i].startedAt, expected - 1e-5);
        EXPECT_LE(items[i].startedAt, expected + 1e-3 + 1e-5);
        EXPECT_NEAR(items[i].exactStart, expected, 2e-5);
    }

    const double lastPiece = items[51].exactStart - lead;
    EXPECT_NEAR(lastPiece, 52 * 0.06 - 0.0005 * 51 * 52 / 2, 2e-5);  // about 2.46 s
    EXPECT_NEAR(lastPiece, 2.457, 1e-4);
    for (int h = 0; h < 3; ++h)
        EXPECT_NEAR(items[52 + h].exactStart - lead - lastPiece, 0.06 * (h + 1), 2e-5);

    // The sound stops when the last heart has finished, and the sequence ends in that frame.
    EXPECT_NEAR(soundStoppedAt - lead, 2.837, 1e-3 + 1e-5);
    EXPECT_EQ(completedAt, soundStoppedAt);
    for (const Item& item : items) EXPECT_EQ(item.scale, Vec3(1.0f, 1.0f, 0.0f));
}

INSTANTIATE_TEST_SUITE_P(MenuClosedAndOpen, OpeningCascadeTest, testing::Values(0.0f, 0.2f));

// A longer run: the gaps shrink by half a millisecond per item, reach zero at b = 120 and turn
// negative from b = 121, so those items start before the ones added before them.
TEST_F(CascadeTest, GapsShrinkByHalfAMillisecondAndTurnNegativeAfterItem120) {
    Build(130, 0, 0.0f);
    Run();
    for (int b = 1; b < 130; ++b) {
        SCOPED_TRACE(b);
        EXPECT_NEAR(items[b].exactStart - items[b - 1].exactStart, 0.06 - 0.0005 * b, 2e-5);
    }
    EXPECT_NEAR(items[120].exactStart, items[119].exactStart, 2e-5);
    EXPECT_LT(items[121].exactStart, items[120].exactStart);
    EXPECT_LE(items[129].startedAt, items[121].startedAt);
    EXPECT_GE(completedAt, 0.0);
}

}  // namespace
}  // namespace Engine
