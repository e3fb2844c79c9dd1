#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "TestFolder.h"
#include "TokenPlay.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareTarget.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/UIText.h"
#include "game/input/InputDeviceInterface.h"
#include "game/input/InputPromptImage.h"
#include "game/menus/ComponentButton.h"
#include "game/menus/LayerMenu.h"
#include "game/menus/UIManager.h"
#include "game/sandbox/ButtonLabel.h"
#include "game/sandbox/LayerSandbox.h"
#include "game/sandbox/LevelThumbnail.h"
#include "game/sandbox/OwnLevelsPage.h"
#include "game/state/PlayerOptions.h"
#include "headless/HeadlessGame.h"
#include "headless/PlayToken.h"

namespace Zentrel {

namespace {

struct Box {
    float left, bottom, right, top;
    bool Inside(const Box& o) const {
        return left >= o.left && right <= o.right && bottom >= o.bottom && top <= o.top;
    }
    bool Meets(const Box& o) const {
        return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
    }
};

// A UI rectangle as drawn, in screen pixels from the bottom-left.
Box Drawn(const Engine::RectTransform& rect) {
    const Engine::Canvas* canvas = rect.canvas();
    const Engine::Vec2 size = canvas->size();
    const auto r = rect.RectIn(size);
    const auto m = rect.LocalToCanvas(size);
    const float k = canvas->scaleFactor();
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (Engine::Vec2 c :
         {r.min, r.max, Engine::Vec2{r.min.x, r.max.y}, Engine::Vec2{r.max.x, r.min.y}}) {
        const Engine::Vec2 p = m.Apply(c) * k;
        b = {std::min(b.left, p.x), std::min(b.bottom, p.y), std::max(b.right, p.x),
             std::max(b.top, p.y)};
    }
    return b;
}

// The game headless on a screen of a chosen shape and UI scale, drawn through the software
// target as the screenshot command draws it.
class OnScreen : public ::testing::Test {
protected:
    void TearDown() override {
        game.reset();
        PlayerOptions::Reset();
        Engine::Camera::screenSize = {1920, 1080};
        if (!dir.empty()) std::filesystem::remove_all(dir);
    }

    void Start(Engine::Vec2 screen, float uiScale, GameMode mode, const std::string& tokens) {
        game.reset();
        if (dir.empty()) dir = Testing::MakeTestFolder("zentrel-on-screen");
        size = screen;
        Engine::Camera::screenSize = screen;
        PlayerOptions::Override(std::nullopt, false, uiScale);
        game = std::make_unique<App::HeadlessGame>(
            GameContent::Shipped(), dir, std::nullopt, std::nullopt,
            std::vector<float>{App::HeadlessGame::kFrame}, mode);
        Play(tokens);
    }
    void Play(const std::string& tokens) {
        Zentrel::Testing::PlayTokens(*game, tokens);
        game->StepFor(0.6f);
    }
    // The picture on screen now.
    const Engine::SoftwareTarget& Draw() {
        const Engine::Camera* camera = Engine::Renderer::MainCamera(Engine::Runtime::scene());
        Engine::SpriteAtlas atlas = Engine::SpriteAtlas::Build(
            Engine::SpriteAtlas::PixelsPerUnitFor(size.y, camera->orthographicSize),
            Engine::Canvas::ScaleFactorFor(size));
        target = std::make_unique<Engine::SoftwareTarget>(static_cast<int>(size.x),
                                                          static_cast<int>(size.y));
        Engine::DrawList list;
        Engine::Renderer::Collect(Engine::Runtime::scene(), atlas, size, list);
        target->Draw(list);
        return *target;
    }
    // The colour drawn at a screen point (from the bottom-left).
    Engine::Rgba32 Pixel(Engine::Vec2 p) const {
        return target->PixelAt(static_cast<int>(p.x), static_cast<int>(size.y - 1 - p.y));
    }
    Box Screen() const { return {0, 0, size.x, size.y}; }
    // The board of the editor, 16 x 8 cells about the world's origin, on screen.
    Box Board() const {
        const Engine::Camera* camera = Engine::Renderer::MainCamera(Engine::Runtime::scene());
        const Engine::Vec2 a = camera->WorldToScreenPoint({-8, -4});
        const Engine::Vec2 b = camera->WorldToScreenPoint({8, 4});
        return {a.x, a.y, b.x, b.y};
    }

    std::filesystem::path dir;
    Engine::Vec2 size{1920, 1080};
    std::unique_ptr<App::HeadlessGame> game;
    std::unique_ptr<Engine::SoftwareTarget> target;
    std::vector<App::PlayToken> tokens;
    std::string error;
};

// Window shapes, each with a UI scale.
const std::pair<Engine::Vec2, float> kShapes[] = {{{1920, 1080}, 1.0f},
                                                  {{1400, 1050}, 1.0f},
                                                  {{1920, 1080}, 2.0f},
                                                  {{1280, 1024}, 2.0f},
                                                  {{2560, 1080}, 1.0f}};

}  // namespace

// The editor's brush and eraser keys are drawn whole on screen, clear of the board, at every
// shape and UI scale: their key caps show their letters.
TEST_F(OnScreen, TheEditorsToolPromptsStandOnScreen) {
    for (const auto& [shape, scale] : kShapes) {
        SCOPED_TRACE(std::to_string(shape.x) + "x" + std::to_string(shape.y) + " at " +
                     std::to_string(scale));
        Start(shape, scale, GameMode::SandboxEdit, "device:keyboard");
        InputDeviceInterface* prompts = UIManager::instance->inputDeviceInterface.Get();
        ASSERT_NE(prompts, nullptr);
        Draw();
        for (InputPromptImage* p : {prompts->brushPrompt.Get(), prompts->eraserPrompt.Get()}) {
            ASSERT_NE(p, nullptr);
            ASSERT_TRUE(p->gameObject().activeInHierarchy());
            const Box box = Drawn(*p->rectTransform);
            EXPECT_TRUE(box.Inside(Screen()))
                << p->gameObject().name << " " << box.left << "," << box.bottom;
            EXPECT_FALSE(box.Meets(Board())) << p->gameObject().name;
            if (!box.Inside(Screen())) continue;
            // The cap's face is light where the prompt stands.
            const Engine::Rgba32 face =
                Pixel({(box.left + box.right) / 2, box.bottom + (box.top - box.bottom) * 0.3f});
            EXPECT_GT(face.r + face.g + face.b, 3 * 180) << p->gameObject().name;
        }
        EXPECT_EQ(prompts->brushPrompt->label->text, "Q");
        EXPECT_EQ(prompts->eraserPrompt->label->text, "E");
    }
}

// Each row of "My levels" shows its board, drawn from the level file: the pieces in their cells on
// the two fields, beside the row's name and clear of its buttons.
TEST_F(OnScreen, MyLevelsRowsShowTheirBoards) {
    for (const auto& [shape, scale] : kShapes) {
        SCOPED_TRACE(std::to_string(shape.x) + "x" + std::to_string(shape.y) + " at " +
                     std::to_string(scale));
        Start(shape, scale, GameMode::SandboxEdit,
              "pick:Character,cell:2:2,brush,release,cell:10:5,brush,release,"
              "pick:WallCorner,cell:4:4,brush,release,sandbox,sandbox,click:mylevels");
        OwnLevelsPage* page = OwnLevelsPage::instance.Get();
        ASSERT_TRUE(page && page->IsOpen());
        // The whole page stays on screen, a large UI scale or a small window shrinking it.
        EXPECT_TRUE(Drawn(*page->panel->GetComponent<Engine::RectTransform>())
                        .Inside(Box{0, 0, shape.x, shape.y}));
        const OwnLevelsPage::Row& row = page->rows.front();
        ASSERT_TRUE(row.thumbnail && row.object->activeInHierarchy());
        const LevelThumbnail& picture = *row.thumbnail;
        EXPECT_EQ(picture.drawn(),
                  (std::vector<std::string>{"character", "character_round", "wall_corner"}));
        const Box box = Drawn(*picture.rect);
        EXPECT_TRUE(box.Inside(Drawn(*page->panel->GetComponent<Engine::RectTransform>())));
        EXPECT_FALSE(
            box.Meets(Drawn(*row.name->gameObject().GetComponent<Engine::RectTransform>())));
        EXPECT_FALSE(box.Meets(Drawn(*row.open->rectTransform)));
        Draw();
        // The left field's tiles are light, and the left character's cell (2, 2) is orange.
        const float cell = (box.right - box.left) / 16;
        auto at = [&](float x, float y) {
            return Pixel({box.left + (x + 0.5f) * cell, box.bottom + (y + 0.5f) * cell});
        };
        const Engine::Rgba32 tile = at(5, 1);
        EXPECT_GT(tile.r + tile.g + tile.b, 3 * 200);
        const Engine::Rgba32 character = at(2, 2);
        EXPECT_GT(character.r, character.b + 60) << "the left character is drawn";
        const Engine::Rgba32 backing = at(0, 0);
        EXPECT_LT(backing.r + backing.g + backing.b, 3 * 80) << "the ring outside the fields";
    }
}

// A short label names the button in use: at once for the menu's button lit by keys, after a
// moment for the one the pointer rests on, for a moment for the editor's piece chosen by keys;
// it is drawn whole on screen, clear of its button, at every shape.
TEST_F(OnScreen, ALabelNamesTheButtonInUse) {
    auto label = [this] { return nlohmann::json::parse(game->StateJson(true))["label"]; };
    Start(kShapes[0].first, 1, GameMode::Game, "menu");
    EXPECT_EQ(label(), "Level editor") << "Escape lit the first button";
    Play("right");
    EXPECT_EQ(label(), "Music");
    // The pointer: nothing as it arrives, the label once it has rested there.
    std::string warning;
    ASSERT_TRUE(game->Click("sound", 0, &warning)) << warning;
    EXPECT_TRUE(label().is_null());
    game->StepFor(0.6f);
    EXPECT_EQ(label(), "Sound effects");
    // The editor: a piece chosen with P is named for a moment, then the label goes.
    Start(kShapes[0].first, 1, GameMode::SandboxEdit, "");
    EXPECT_TRUE(label().is_null()) << "the piece chosen when the editor opened";
    ASSERT_TRUE(App::PlayToken::Parse("key:p", tokens, error)) << error;
    game->Apply(tokens.front());
    game->Settle();
    EXPECT_EQ(label(), "Wall");
    game->StepFor(2);
    EXPECT_TRUE(label().is_null());

    for (const auto& [shape, scale] : kShapes) {
        SCOPED_TRACE(std::to_string(shape.x) + "x" + std::to_string(shape.y) + " at " +
                     std::to_string(scale));
        for (const char* tokensFor : {"menu,right", "key:p"}) {
            const bool menu = std::string(tokensFor) == "menu,right";
            Start(shape, scale, menu ? GameMode::Game : GameMode::SandboxEdit, tokensFor);
            ButtonLabel* shown = ButtonLabel::instance.Get();
            ASSERT_TRUE(shown && !shown->Shown().empty()) << tokensFor;
            ComponentButton* button =
                menu ? LayerMenu::selectedButton.Get() : LayerSandbox::selectedButton().Get();
            ASSERT_NE(button, nullptr);
            const Box box = Drawn(*shown->strip);
            EXPECT_TRUE(box.Inside(Screen())) << tokensFor;
            EXPECT_FALSE(box.Meets(Drawn(*button->rectTransform))) << tokensFor;
            // Drawn: its backing changes the picture where it stands.
            const Engine::Vec2 spot{box.left + 6, (box.bottom + box.top) / 2};
            Draw();
            const Engine::Rgba32 with = Pixel(spot);
            shown->strip->gameObject().SetActive(false);
            Draw();
            const Engine::Rgba32 without = Pixel(spot);
            EXPECT_NE(std::tuple(with.r, with.g, with.b),
                      std::tuple(without.r, without.g, without.b))
                << tokensFor;
        }
    }
}

}  // namespace Zentrel
