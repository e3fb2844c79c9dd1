/*
 * Checks when the rows of the achievements panel start to move as it opens and closes, and how a
 * tile behaves without an achievement store. The fixture builds the panel and its tiles by hand,
 * advances the shared runtime in fixed frames and reads the progress from the tiles' scales. The
 * runtime and the count of moving menus outlive a test, so both are reset before and after each
 * one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/TransformTweens.h"
#include "engine/render/Image.h"
#include "engine/render/RectTransform.h"
#include "game/menus/AchButtonAchievement.h"
#include "game/menus/AreaAchievement.h"
#include "game/menus/UIManager.h"
#include "game/presentation/Grayscale.h"
#include "game/services/AchievementManager.h"

namespace Zentrel {

namespace {

// At this rate the 0.1 s between opening rows is 24 frames and the 0.05 s between closing rows is
// 12, so a check two frames past a row's start falls well before the next row's.
constexpr float kFrame = 1.0f / 240;

// A panel of nine tiles, stepped in short frames so that the rows' moments can be told apart.
class AreaAchievementTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Runtime::Get().Reset();
        UIManager::isMenuMoving.Reset();
        AchievementManager::SetStore(nullptr);  // no store: every tile earned, none responds
        Engine::GameObject& g = Engine::Runtime::scene().CreateGameObject("Panel");
        panel = &g.AddComponent<AreaAchievement>();
        panel->achievementsMenu = &g.AddComponent<Engine::RectTransform>();
        for (int i = 0; i < 9; ++i) {
            Engine::GameObject& t =
                Engine::Runtime::scene().CreateGameObject("Tile", &g.transform());
            auto& rect = t.AddComponent<Engine::RectTransform>();
            auto& image = t.AddComponent<Engine::Image>();
            auto& grey = t.AddComponent<Grayscale>();
            grey.image = &image;
            auto& tile = t.AddComponent<AchButtonAchievement>();
            tile.rectTransform = &rect;
            tile.grayscale = &grey;
            panel->allAchievements.emplace_back(&tile);
        }
        panel->SetClosed();
        Step(kFrame);
    }
    void TearDown() override {
        Engine::Runtime::Get().Reset();
        UIManager::isMenuMoving.Reset();
    }
    static void Step(float seconds) {
        // The margin absorbs rounding in the summed t: 0.1 s has to run 24 frames, without a 25th
        // when the sum lands just under 0.1.
        for (float t = 0; t < seconds - 1e-6f; t += kFrame) Engine::Runtime::Get().Step(kFrame);
    }
    // Which tiles have begun to move (scale away from where they rested).
    std::vector<int> Moved(float rest) const {
        std::vector<int> moved;
        for (int i = 0; i < 9; ++i)
            if (std::abs(panel->allAchievements[i]->transform().localScale().x - rest) > 1e-4f)
                moved.push_back(i);
        return moved;
    }
    AreaAchievement* panel = nullptr;
};

}  // namespace

TEST_F(AreaAchievementTest, RowsPopInATenthApartAndFoldFromTheBottomAtTwentieths) {
    panel->OpenMenu();
    panel->OpenMenu();  // while it opens: ignored
    EXPECT_TRUE(AreaAchievement::menuOpened);
    // 26 frames, about 0.108 s: the first row has had two frames to leave scale 0, and the second
    // is not due until 0.2 s. The next two steps stop at about 0.208 s and 0.308 s.
    Step(0.1f + 2 * kFrame);
    EXPECT_EQ(Moved(0), (std::vector<int>{0, 1, 2}));
    Step(0.1f);
    EXPECT_EQ(Moved(0), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    Step(0.1f);
    EXPECT_EQ(Moved(0).size(), 9u);
    EXPECT_TRUE(UIManager::isMenuMoving);
    Step(0.5f);
    EXPECT_FALSE(UIManager::isMenuMoving);
    EXPECT_EQ(panel->achievementsMenu->sizeDelta.y, AreaAchievement::largeSize);

    bool closed = false;
    // The callback holds a reference to the local flag, so it has to run before this test returns;
    // the steps below see to that.
    panel->CloseMenu([&closed] { closed = true; });
    // Open tiles rest at scale 1, hence the new baseline. The bottom row folds at once, the middle
    // one has begun by frame 14 and the top one by frame 26.
    Step(2 * kFrame);
    EXPECT_EQ(Moved(1), (std::vector<int>{6, 7, 8}));
    Step(0.05f);
    EXPECT_EQ(Moved(1), (std::vector<int>{3, 4, 5, 6, 7, 8}));
    Step(0.05f);
    EXPECT_EQ(Moved(1).size(), 9u);
    Step(0.5f);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(AreaAchievement::menuOpened);
    EXPECT_FALSE(UIManager::isMenuMoving);
}

TEST_F(AreaAchievementTest, WithoutAStoreTilesShowEarnedButNeitherPopNorClick) {
    AchButtonAchievement& tile = *panel->allAchievements[0];
    EXPECT_FALSE(tile.locked());
    EXPECT_EQ(tile.grayscale->material()->intensity(), 0);
    // The closed panel left this tile at scale 0; full size puts it as it would stand in an open
    // panel.
    tile.transform().SetLocalScale({1, 1, 1});
    tile.OnEnter();
    tile.OnDown();
    EXPECT_FALSE(Engine::TransformTweens::IsTweening(tile.transform()));
    tile.SetLock(true);
    EXPECT_EQ(tile.grayscale->material()->intensity(), 1);
}

}  // namespace Zentrel
