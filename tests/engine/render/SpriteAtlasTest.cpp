/*
 * Builds sprite atlases and checks what they hold, first from the default art and then from small
 * recipes written to a temporary folder. The default art must contain a fixed list of sprites, and
 * must give identical pixels whether the atlas stores them or draws them on request. The written
 * recipes cover sprites composed of other sprites and the errors for faulty input, where the
 * exception's text has to name the culprit. Each recipe needs both palette.json and sprites.json
 * in its folder before Build runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "TestFolder.h"
#include "engine/render/Palette.h"
#include "engine/render/SpriteAtlas.h"

namespace Engine {
namespace {

// The shipped art: every sprite the game names is there and draws something.
TEST(SpriteAtlasTest, TheShippedArtHasEverySpriteTheGameUses) {
    // The two densities differ so that the checks after the loop can tell which one a sprite was
    // drawn at.
    const SpriteAtlas atlas = SpriteAtlas::Build(24, 0.25f);
    for (const char* name :
         {"tile",         "noise",       "character",     "wall_default",    "wall_corner",
          "wall_pipe",    "wall_lock",   "trigger",       "diamond",         "extra_move",
          "portal",       "jumper_head", "jumper_spring", "triangle",        "triangle_line",
          "link_discord", "link_steam",  "heart_full",    "heart_empty",     "button_restart",
          "button_undo",  "button_menu", "halvek_logo",   "halvek_wordmark", "particle"}) {
        SCOPED_TRACE(name);
        const Sprite* s = atlas.Find(name);
        // Stops the whole test at the first missing name, since the lines below dereference the
        // pointer.
        ASSERT_NE(s, nullptr);
        int drawn = 0;
        const Bitmap& img = s->image();
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) drawn += Bitmap::A(img.At(x, y)) > 0;
        // More than one pixel in a hundred must have some alpha. The division drops the remainder:
        // a 24 x 24 image gives 576 / 100 = 5, so six pixels are enough, and an image of no pixels
        // fails.
        EXPECT_GT(drawn, img.width() * img.height() / 100);
    }
    // World art is drawn at the density asked for, UI art at the canvas density.
    EXPECT_EQ(atlas.Find("tile")->texelsPerUnit, 24);
    EXPECT_EQ(atlas.Find("button_menu")->texelsPerUnit, 0.25f);
    EXPECT_TRUE(atlas.Find("noise")->tiled);
    EXPECT_TRUE(atlas.palette().Find("background").has_value());
}

// An atlas that keeps no pixels has the same sprites, sizes and levels, and draws any level, on
// demand, just as the one that keeps them holds it.
TEST(SpriteAtlasTest, PixelsDrawnOnDemandAreTheKeptOnes) {
    const SpriteAtlas kept = SpriteAtlas::Build(40, 0.4f);
    const SpriteAtlas lean = SpriteAtlas::Build(40, 0.4f, SpriteAtlas::DefaultDirectory(),
                                                SpriteAtlas::Pixels::OnDemand);
    EXPECT_TRUE(kept.keepsPixels());
    EXPECT_FALSE(lean.keepsPixels());
    ASSERT_EQ(lean.Names(), kept.Names());
    for (const char* name : {"tile", "noise", "button_menu", "halvek_wordmark"}) {
        SCOPED_TRACE(name);
        const Sprite& a = *kept.Find(name);
        const Sprite& b = *lean.Find(name);
        // The lean atlas stores no bitmaps, so image sizes and the level count have to come from
        // the sprite's own fields.
        EXPECT_TRUE(b.levels.empty());
        EXPECT_EQ(b.imageWidth, a.image().width());
        EXPECT_EQ(b.imageHeight, a.image().height());
        ASSERT_EQ(b.levelCount, a.levels.size());
        // The full-size image and the smallest level; with a single level both entries are 0.
        for (size_t level : {size_t{0}, a.levels.size() - 1}) {
            const Bitmap drawn = lean.LevelPixels(b, level);
            // The sizes must agree before the comparison below, which reads as many kept pixels as
            // were drawn and would otherwise run past the end of a smaller bitmap.
            ASSERT_EQ(drawn.width(), a.levels[level].width());
            ASSERT_EQ(drawn.height(), a.levels[level].height());
            EXPECT_TRUE(std::equal(drawn.data(), drawn.data() + drawn.width() * drawn.height(),
                                   a.levels[level].data()));
        }
        EXPECT_TRUE(lean.LevelPixels(b, b.levelCount).empty());  // past the last level
    }
}

// A sprite made of pieces has no image of its own; one whose pieces cannot be drawn is refused.
TEST(SpriteAtlasTest, PiecesMustBeSpritesWithShapes) {
    const auto dir = Zentrel::Testing::MakeTestFolder("zentrel-pieces");
    std::ofstream(dir / "palette.json") << R"({"colors": {"ink": "#102030"}})";
    const std::string dot = R"("dot": {"shapes": [{"circle": [0, 0, 0.4], "fill": "ink"}]})";
    // Replaces sprites.json on each call and keeps the palette. "dot" is always included, as the
    // piece the recipes refer to. The stream is a temporary, closed at the end of its statement,
    // so the file is complete before Build reads it.
    auto build = [&](const std::string& sprite) {
        std::ofstream(dir / "sprites.json") << "{\"sprites\": {" << dot << ", " << sprite << "}}";
        return SpriteAtlas::Build(10, 1, dir);
    };
    const SpriteAtlas atlas = build(R"("row": {"pieces": [{"sprite": "dot", "offset": [1, 0]}]})");
    const Sprite& row = *atlas.Find("row");
    EXPECT_TRUE(row.composite());
    EXPECT_EQ(row.levelCount, 0u);
    EXPECT_TRUE(row.levels.empty());
    // In turn: a piece that names no existing sprite, a piece that is itself made of pieces,
    // pieces together with shapes, an empty list of pieces, and a piece without a sprite name.
    for (const char* bad : {
             R"("row": {"pieces": [{"sprite": "nothing"}]})",
             R"("row": {"pieces": [{"sprite": "dot"}]}, "rows": {"pieces": [{"sprite": "row"}]})",
             R"("row": {"pieces": [{"sprite": "dot"}], "shapes": []})",
             R"("row": {"pieces": []})",
             R"("row": {"pieces": [{"offset": [1, 0]}]})",
         }) {
        SCOPED_TRACE(bad);
        try {
            build(bad);
            // Reached only if build returns normally; it records the failure and lets the loop go
            // on to the next recipe.
            ADD_FAILURE() << "no error";
        } catch (const std::exception& e) {
            // Where both "row" and "rows" exist, a message naming either one passes, as "rows"
            // contains "row".
            EXPECT_NE(std::string(e.what()).find("row"), std::string::npos) << e.what();
        }
    }
    std::filesystem::remove_all(dir);
}

TEST(SpriteAtlasTest, ABadRecipeNamesTheSpriteAndTheProblem) {
    const auto dir = Zentrel::Testing::MakeTestFolder("zentrel-bad-art");
    std::ofstream(dir / "palette.json") << R"({"colors": {"ink": "#102030", "soft": "ink@0.5"}})";
    // The palette has "ink" and "soft" but no "inky", so the fill cannot be resolved.
    std::ofstream(dir / "sprites.json")
        << R"({"sprites": {"blob": {"shapes": [{"circle": [0, 0, 0.4], "fill": "inky"}]}}})";
    try {
        SpriteAtlas::Build(10, 1, dir);
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("blob"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("inky"), std::string::npos) << e.what();
    }
    // Palette entries may build on each other and scale their alpha.
    const Palette p = Palette::Load(dir / "palette.json");
    // Hex 10, 20 and 30 are 16, 32 and 48; "@0.5" halves the full alpha of "ink".
    EXPECT_EQ(p.Get("soft"), (Rgba{16 / 255.0f, 32 / 255.0f, 48 / 255.0f, 0.5f}));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace Engine
