#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include <unistd.h>

#include "engine/render/PngFile.h"

namespace Engine {
namespace {

// Just enough of a PNG reader to check our files: the chunks and their CRCs, zlib's header and
// Adler-32, stored deflate blocks (what the writer makes), filter type 0, 8-bit RGBA.
struct Decoded {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

uint32_t U32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

Decoded Decode(const std::vector<uint8_t>& f) {
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (f.size() < 8 || std::memcmp(f.data(), signature, 8) != 0)
        throw std::runtime_error("signature");
    Decoded d;
    std::vector<uint8_t> z;
    for (size_t pos = 8; pos + 12 <= f.size();) {
        const uint32_t len = U32(&f[pos]);
        const std::string type(reinterpret_cast<const char*>(&f[pos + 4]), 4);
        if (PngFile::Crc32(&f[pos + 4], len + 4) != U32(&f[pos + 8 + len]))
            throw std::runtime_error("crc " + type);
        const uint8_t* data = &f[pos + 8];
        if (type == "IHDR") {
            d.width = static_cast<int>(U32(data));
            d.height = static_cast<int>(U32(data + 4));
            if (data[8] != 8 || data[9] != 6) throw std::runtime_error("not 8-bit RGBA");
        } else if (type == "IDAT") {
            z.insert(z.end(), data, data + len);
        } else if (type == "IEND") {
            break;
        }
        pos += 12 + len;
    }
    if (z.size() < 6 || (z[0] * 256 + z[1]) % 31 != 0) throw std::runtime_error("zlib header");
    std::vector<uint8_t> raw;
    size_t p = 2;
    for (bool last = false; !last;) {
        last = z[p] & 1;
        if ((z[p] >> 1) != 0) throw std::runtime_error("not a stored block");
        const size_t n = z[p + 1] | z[p + 2] << 8;
        if ((n ^ (z[p + 3] | z[p + 4] << 8)) != 0xFFFF) throw std::runtime_error("block length");
        raw.insert(raw.end(), z.begin() + static_cast<long>(p + 5),
                   z.begin() + static_cast<long>(p + 5 + n));
        p += 5 + n;
    }
    if (PngFile::Adler32(raw.data(), raw.size()) != U32(&z[p])) throw std::runtime_error("adler");
    const size_t stride = 1 + 4 * static_cast<size_t>(d.width);
    if (raw.size() != stride * d.height) throw std::runtime_error("size");
    for (int y = 0; y < d.height; ++y) {
        if (raw[y * stride] != 0) throw std::runtime_error("filter");
        d.rgba.insert(d.rgba.end(), raw.begin() + static_cast<long>(y * stride + 1),
                      raw.begin() + static_cast<long>((y + 1) * stride));
    }
    return d;
}

TEST(PngFileTest, ChecksumsMatchTheirReferenceValues) {
    const char* text = "123456789";
    EXPECT_EQ(PngFile::Crc32(reinterpret_cast<const uint8_t*>(text), 9), 0xCBF43926u);
    const char* wiki = "Wikipedia";
    EXPECT_EQ(PngFile::Adler32(reinterpret_cast<const uint8_t*>(wiki), 9), 0x11E60398u);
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
        const auto path = std::filesystem::temp_directory_path() /
                          ("zentrel_png_test_" + std::to_string(getpid()) + ".png");
        std::string error;
        ASSERT_TRUE(PngFile::Write(path.string(), image, &error)) << error;
        std::ifstream in(path, std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        std::filesystem::remove(path);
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

TEST(PngFileTest, AnUnwritablePathSaysWhy) {
    std::string error;
    EXPECT_FALSE(PngFile::Write("/nonexistent-dir/x.png", Bitmap(2, 2), &error));
    EXPECT_NE(error.find("/nonexistent-dir/x.png"), std::string::npos);
}

}  // namespace
}  // namespace Engine
