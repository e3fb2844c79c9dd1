#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareTarget.h"
#include "engine/render/SpriteAtlas.h"
#include "game/flow/GameContent.h"
#include "game/menus/MenuButtonGrid.h"
#include "game/sandbox/GridLines.h"
#include "headless/HeadlessGame.h"
#include "headless/PlayToken.h"

#include "TestFolder.h"
#include "TokenPlay.h"

namespace Zentrel {

namespace {

// The board's lines as a player meets them: the game run headless, driven by play tokens.
class GridLinesTest : public ::testing::Test {
protected:
    void SetUp() override { dir = Testing::MakeTestFolder("zentrel-grid-lines"); }
    void TearDown() override {
        game.reset();
        std::filesystem::remove_all(dir);
    }
    void Open(std::optional<int> level, GameMode mode = GameMode::Game) {
        game = std::make_unique<App::HeadlessGame>(GameContent::Shipped(), dir, std::nullopt, level,
                                                   std::vector<float>{App::HeadlessGame::kFrame},
                                                   mode);
    }
    nlohmann::json Run(const std::string& tokens) {
        Zentrel::Testing::PlayTokens(*game, tokens);
        return nlohmann::json::parse(game->StateJson(true));
    }
    // The board as drawn on a 1920 x 1080 screen, read at a world point.
    Engine::Rgba32 DrawnAt(Engine::Vec2 world) {
        const Engine::Vec2 size{1920, 1080};
        const Engine::Camera* camera = Engine::Renderer::MainCamera(Engine::Runtime::scene());
        EXPECT_NE(camera, nullptr);
        if (!camera) return {};
        Engine::SpriteAtlas atlas = Engine::SpriteAtlas::Build(
            Engine::SpriteAtlas::PixelsPerUnitFor(size.y, camera->orthographicSize),
            Engine::Canvas::ScaleFactorFor(size));
        Engine::SoftwareTarget target(static_cast<int>(size.x), static_cast<int>(size.y));
        Engine::DrawList list;
        Engine::Renderer::Collect(Engine::Runtime::scene(), atlas, size, list);
        target.Draw(list);
        const Engine::Vec2 s = camera->WorldToScreenPoint(world);
        return target.PixelAt(static_cast<int>(s.x), static_cast<int>(size.y - 1 - s.y));
    }
    static bool Gold(Engine::Rgba32 p) { return p.r > 200 && p.g > 150 && p.b < 140; }

    std::filesystem::path dir;
    std::unique_ptr<App::HeadlessGame> game;
};

}  // namespace

// A reversed level shows its marker between the fields from its first frame; another does not.
TEST_F(GridLinesTest, AReversedLevelIsMarkedBetweenTheFields) {
    struct Case {
        int level;
        bool reversed;
    };
    for (const Case& c : std::vector<Case>{{9, true}, {90, true}, {1, false}}) {
        Open(c.level);
        auto s = Run("");
        ASSERT_EQ(s["reversed"], c.reversed) << c.level;
        ASSERT_NE(GridLines::instance, nullptr);
        EXPECT_FLOAT_EQ(GridLines::instance->reversedLine->color.a, c.reversed ? 1 : 0) << c.level;
        EXPECT_EQ(Gold(DrawnAt({0, 1.5f})), c.reversed) << c.level;
        game.reset();
    }
}

// Three styles: the button steps 0, 1, 2 and back to 0, the board's lines and the button's icon
// change at once, and each press reports the achievement.
TEST_F(GridLinesTest, TheGridButtonCyclesTheStylesAndTheBoardFollows) {
    Open(1);
    auto* button = Engine::Runtime::scene().FindObjectOfType<MenuButtonGrid>(true);
    ASSERT_NE(button, nullptr);
    ASSERT_EQ(button->grids.size(), 3u);
    GridLines& lines = *GridLines::instance;
    auto icon = [&] {
        return button->visualObjects.front()->gameObject().GetComponent<Engine::Image>()->sprite;
    };
    auto s = Run("menu");
    EXPECT_EQ(s["settings"]["gameGridIndex"], 0);
    for (int expected : {1, 2, 0}) {
        s = Run("click:grid");
        EXPECT_EQ(s["settings"]["gameGridIndex"], expected);
        const size_t i = static_cast<size_t>(expected);
        EXPECT_EQ(lines.gridLines.front()->sprite, lines.gridLineSprites[i]);
        EXPECT_EQ(lines.sandboxGridLines.back()->sprite, lines.sandboxGridLineSprites[i]);
        EXPECT_EQ(icon(), button->grids[i]);
    }
    EXPECT_EQ(s["achievements"], nlohmann::json::array({13, 13, 13}));
    // The board stays sharp while the grid button is highlighted, so the lines can be seen.
    EXPECT_EQ(s["selected"], "grid");
}

TEST_F(GridLinesTest, ThePanelsArrowsAndEntriesTakeClicksAndErasingClearsTheShades) {
    Open(std::nullopt, GameMode::SandboxEdit);
    auto s = Run("click:page:1,click:entry:portal,wait:0.3");
    EXPECT_EQ(s["picked"], "Portal");
    GridLines& lines = *GridLines::instance;
    EXPECT_FLOAT_EQ(lines.inCantPlace.front()->color.a, lines.normalAlpha);
    EXPECT_FLOAT_EQ(lines.outCantPlace.front()->color.a, 0);
    s = Run("cell:3:3,eraser,wait:0.3");
    EXPECT_FLOAT_EQ(lines.inCantPlace.front()->color.a, 0);
    EXPECT_FLOAT_EQ(lines.outCantPlace.front()->color.a, 0);
    // Letting go shows the selected piece's shades again.
    s = Run("release,wait:0.3");
    EXPECT_FLOAT_EQ(lines.inCantPlace.front()->color.a, lines.normalAlpha);
    // An entry of the page not on show takes no click.
    s = Run("click:page:0");
    std::vector<App::PlayToken> parsed;
    std::string error, warning;
    ASSERT_TRUE(App::PlayToken::Parse("click:entry:triangle", parsed, error));
    EXPECT_FALSE(game->Apply(parsed.front(), &warning));
    EXPECT_NE(warning.find("not shown"), std::string::npos) << warning;
}

}  // namespace Zentrel
