#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "TestFolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareTarget.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"

namespace Engine {

// A scene with a camera of orthographic size 5 over a black background, and a small art set
// whose pixels a test can predict: plain squares and a few patterns, drawn at 20 texels per unit.
class RenderFixture : public ::testing::Test {
public:
    void SetUp() override {
        Runtime::Get().Reset();
        Camera::screenSize = {320, 180};
        GameObject& g = scene().CreateGameObject("Camera");
        camera = &g.AddComponent<Camera>();
        camera->orthographicSize = 5;
        camera->backgroundColor = {0, 0, 0, 1};
    }
    void TearDown() override {
        Runtime::Get().Reset();
        Camera::screenSize = {1920, 1080};
        if (!artDir_.empty()) std::filesystem::remove_all(artDir_);
    }

    static Scene& scene() { return Runtime::scene(); }

    // The test's own art folder, made on first use.
    const std::filesystem::path& artDir() {
        if (artDir_.empty()) artDir_ = Zentrel::Testing::MakeTestFolder("zentrel-render");
        return artDir_;
    }

    // The test art, at `density` texels per unit: "square" (white, filling its unit), "block" (the
    // same with 0.25-unit borders, so that it stretches with crisp edges), "halves" (left red,
    // right white), "corners" (white with red 0.2-unit corners, sliced with 0.2-unit borders),
    // "stripes" (eight black and white bars), "bars" (a tiled unit, white left half, clear right
    // half), "panel" (a white 100 x 100 canvas square) and "pair" (made of pieces: "halves" one
    // unit to the left, and "halves" turned half round one unit to the right), "window" (cut out
    // of a half-clear white bar two units long: its left half) and "glassBar" (that bar whole, as
    // the window and the window turned half round).
    const SpriteAtlas& Atlas() {
        if (!atlas_ || atlas_->pixelsPerUnit() != density) {
            using nlohmann::json;
            json sprites = {
                {"square",
                 {{"shapes", json::array({{{"rect", {0, 0, 1, 1}}, {"fill", "white"}}})}}},
                {"block",
                 {{"border", {0.25, 0.25, 0.25, 0.25}},
                  {"shapes", json::array({{{"rect", {0, 0, 1, 1}}, {"fill", "white"}}})}}},
                {"halves",
                 {{"shapes", json::array({{{"rect", {-0.25, 0, 0.5, 1}}, {"fill", "red"}},
                                          {{"rect", {0.25, 0, 0.5, 1}}, {"fill", "white"}}})}}},
                {"corners",
                 {{"border", {0.2, 0.2, 0.2, 0.2}},
                  {"shapes", json::array({{{"rect", {0, 0, 1, 1}}, {"fill", "white"}},
                                          {{"rect", {-0.4, 0.4, 0.2, 0.2}}, {"fill", "red"}},
                                          {{"rect", {0.4, 0.4, 0.2, 0.2}}, {"fill", "red"}},
                                          {{"rect", {-0.4, -0.4, 0.2, 0.2}}, {"fill", "red"}},
                                          {{"rect", {0.4, -0.4, 0.2, 0.2}}, {"fill", "red"}}})}}},
                {"bars",
                 {{"tiled", true},
                  {"shapes", json::array({{{"rect", {-0.25, 0, 0.5, 1}}, {"fill", "white"}}})}}},
                {"pair",
                 {{"size", {3, 1}},
                  {"pieces",
                   json::array({{{"sprite", "halves"}, {"offset", {-1, 0}}},
                                {{"sprite", "halves"}, {"offset", {1, 0}}, {"rotate", 180}}})}}},
                {"window",
                 {{"cut", true},
                  {"shapes",
                   json::array({{{"rect", {0.5, 0, 2, 1}}, {"fill", "white"}, {"alpha", 0.5}}})}}},
                {"glassBar",
                 {{"size", {2, 1}},
                  {"pieces",
                   json::array({{{"sprite", "window"}, {"offset", {-0.5, 0}}},
                                {{"sprite", "window"}, {"offset", {0.5, 0}}, {"rotate", 180}}})}}},
                {"panel",
                 {{"canvas", true},
                  {"size", {100, 100}},
                  {"shapes", json::array({{{"rect", {0, 0, 100, 100}}, {"fill", "white"}}})}}},
            };
            json stripes = json::array();
            for (int i = 0; i < 8; ++i)
                stripes.push_back({{"rect", {-0.4375 + 0.125 * i, 0, 0.125, 1}},
                                   {"fill", i % 2 ? "white" : "#000000"}});
            sprites["stripes"] = {{"shapes", stripes}};
            std::ofstream(artDir() / "sprites.json") << json{{"sprites", sprites}}.dump(1);
            std::ofstream(artDir() / "palette.json")
                << json{{"colors", {{"white", "#ffffff"}, {"red", "#ff0000"}}}}.dump(1);
            atlas_ = std::make_unique<SpriteAtlas>(SpriteAtlas::Build(density, 1, artDir()));
        }
        return *atlas_;
    }

    GameObject& Object(Vec2 at, Vec2 scale = {1, 1}, float degrees = 0) {
        GameObject& g = scene().CreateGameObject("Item");
        g.transform().SetPosition({at.x, at.y, 0});
        g.transform().SetLocalScale({scale.x, scale.y, 1});
        g.transform().SetLocalEulerAngles({0, 0, degrees});
        return g;
    }

    SpriteRenderer& Sprite(GameObject& g, const char* sprite, Rgba color = {}, int order = 0) {
        auto& r = g.AddComponent<SpriteRenderer>();
        r.sprite = sprite;
        r.color = color;
        r.sortingOrder = order;
        return r;
    }

    // Draws the scene into a target of that size (a fresh one unless the test keeps its own).
    SoftwareTarget& Render(int width = 320, int height = 180) {
        if (!target || target->width() != width || target->height() != height)
            target = std::make_unique<SoftwareTarget>(width, height);
        const Vec2 size{static_cast<float>(width), static_cast<float>(height)};
        Renderer::Collect(scene(), Atlas(), size, list);
        target->Draw(list);
        return *target;
    }

    // The pixel under a world point (y up), for a target of that size.
    Rgba32 At(Vec2 world) const {
        const Vec2 p = Renderer::WorldToTarget(*camera, {static_cast<float>(target->width()),
                                                         static_cast<float>(target->height())})
                           .Apply(world);
        return target->PixelAt(static_cast<int>(p.x), static_cast<int>(p.y));
    }

    Camera* camera = nullptr;
    float density = 20;
    std::unique_ptr<SoftwareTarget> target;
    DrawList list;

private:
    std::unique_ptr<SpriteAtlas> atlas_;
    std::filesystem::path artDir_;
};

inline std::ostream& operator<<(std::ostream& os, const Rgba32& c) {
    return os << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}

// Channels within `tolerance` of each other.
inline ::testing::AssertionResult Near(Rgba32 actual, Rgba32 expected, int tolerance = 3) {
    auto off = [tolerance](int a, int b) { return std::abs(a - b) > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) ||
        off(actual.a, expected.a))
        return ::testing::AssertionFailure() << actual << " is not near " << expected;
    return ::testing::AssertionSuccess();
}

}  // namespace Engine
