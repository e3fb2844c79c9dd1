#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include <png.h>

#include "TestFolder.h"
#include "engine/render/PngFile.h"

namespace Engine {
namespace {

struct Decoded {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

// Read back by libpng itself, which checks every chunk's CRC and the deflate stream.
Decoded Decode(const std::vector<uint8_t>& f) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, f.data(), f.size()))
        throw std::runtime_error(png.message);
    png.format = PNG_FORMAT_RGBA;
    Decoded d{static_cast<int>(png.width), static_cast<int>(png.height), {}};
    d.rgba.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, d.rgba.data(), 0, nullptr))
        throw std::runtime_error(png.message);
    return d;
}

// Premultiplied pixels and the straight bytes a PNG reader must find, worked out by hand:
// each colour byte is v * 255 / a, rounded to the nearest.
struct KnownPixel {
    uint8_t premultiplied[4];
    uint8_t straight[4];
};
constexpr KnownPixel kKnownPixels[] = {
    {{255, 255, 255, 255}, {255, 255, 255, 255}},
    {{10, 20, 30, 255}, {10, 20, 30, 255}},
    {{60, 30, 0, 128}, {120, 60, 0, 128}},  // 119.53, 59.77
    {{50, 100, 2, 102}, {125, 250, 5, 102}},
    {{4, 6, 2, 10}, {102, 153, 51, 10}},
    {{1, 1, 0, 1}, {255, 255, 0, 1}},
    {{0, 0, 0, 0}, {0, 0, 0, 0}},
};
constexpr size_t kKnownCount = std::size(kKnownPixels);

// Known pixels in a pattern, across several deflate blocks for the wide image.
TEST(PngFileTest, AWrittenFileHoldsTheStraightColoursOfItsPixels) {
    for (int width : {3, 200}) {
        SCOPED_TRACE(width);
        auto known = [](int x, int y) -> const KnownPixel& {
            return kKnownPixels[static_cast<size_t>(x + 3 * y) % kKnownCount];
        };
        Bitmap image(width, 120);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < width; ++x) {
                const uint8_t* p = known(x, y).premultiplied;
                image.Row(y)[x] = Bitmap::Pack(p[0], p[1], p[2], p[3]);
            }
        const auto folder = Zentrel::Testing::MakeTestFolder("zentrel-png");
        const auto path = folder / "known.png";
        std::string error;
        ASSERT_TRUE(PngFile::Write(path.string(), image, &error)) << error;
        std::ifstream in(path, std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        std::filesystem::remove_all(folder);
        const Decoded d = Decode(bytes);
        ASSERT_EQ(d.width, width);
        ASSERT_EQ(d.height, 120);
        for (int y = 0; y < d.height; ++y)
            for (int x = 0; x < width; ++x) {
                const uint8_t* want = known(x, y).straight;
                const uint8_t* got = &d.rgba[4 * (static_cast<size_t>(y) * width + x)];
                ASSERT_EQ(std::vector<int>(got, got + 4), std::vector<int>(want, want + 4))
                    << x << "," << y;
            }
    }
}

// A game screen is mostly flat colour: compressed it is a small part of its raw size.
TEST(PngFileTest, AFlatPictureIsCompressed) {
    Bitmap image(1920, 1080, Bitmap::Premultiplied({0.12f, 0.1f, 0.25f, 1}));
    for (int y = 300; y < 700; ++y)
        for (int x = 500; x < 1400; ++x)
            image.Row(y)[x] = Bitmap::Premultiplied({0.9f, 0.88f, 0.95f, 1});
    const std::vector<uint8_t> bytes = PngFile::Encode(image);
    ASSERT_FALSE(bytes.empty());
    EXPECT_LT(bytes.size(), 100u * 1024u);
    const Decoded d = Decode(bytes);
    EXPECT_EQ(d.width, 1920);
    EXPECT_EQ(d.rgba[4 * (500 * 1920 + 600)], 230);
}

TEST(PngFileTest, AnUnwritablePathSaysWhy) {
    std::string error;
    EXPECT_FALSE(PngFile::Write("/nonexistent-dir/x.png", Bitmap(2, 2), &error));
    EXPECT_NE(error.find("/nonexistent-dir/x.png"), std::string::npos);
}

}  // namespace
}  // namespace Engine
