#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/AssetDir.h"
#include "engine/render/Palette.h"
#include "game/state/PlayerOptions.h"

namespace Zentrel {
namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Colour vision deficiency at full severity (Machado, Oliveira and Fernandes, 2009), applied to
// linear sRGB.
struct Vision {
    const char* name;
    Matrix m;
};
const Vision kVisions[] = {
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868},
       {0.114503, 0.786281, 0.099216},
       {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968},
       {0.280085, 0.672501, 0.047413},
       {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779},
       {-0.078411, 0.930809, 0.147602},
       {0.004733, 0.691367, 0.303900}}}},
};

double Linear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// CIE L*a*b* (D65) of a colour as seen with that vision.
std::array<double, 3> Lab(Engine::Rgba c, const Matrix& m) {
    const double in[3] = {Linear(c.r), Linear(c.g), Linear(c.b)};
    double rgb[3];
    for (int i = 0; i < 3; ++i)
        rgb[i] = std::clamp(m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2], 0.0, 1.0);
    const double x = (0.4124 * rgb[0] + 0.3576 * rgb[1] + 0.1805 * rgb[2]) / 0.95047;
    const double y = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
    const double z = (0.0193 * rgb[0] + 0.1192 * rgb[1] + 0.9505 * rgb[2]) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double DeltaE(Engine::Rgba a, Engine::Rgba b, const Matrix& m) {
    const auto p = Lab(a, m), q = Lab(b, m);
    return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

// The pieces a player must tell apart at a glance: the two characters, the diamond, the
// triggers and locks, the portals, the triangles and the extra moves; each also against the tile
// it stands on. With the colour-blind palette every pair stays at least 20 CIE76 units apart for
// normal vision and the three dichromacies (the plain palette falls to about 8).
TEST(ColourblindPaletteTest, ThePiecesStayApartForEachKindOfColourBlindness) {
    const std::vector<std::string> pieces = {"characterLeft", "characterRight", "diamond", "gold",
                                             "portal",        "danger",         "heart"};
    Engine::Palette::variant = PlayerOptions::PaletteFile(PlayerOptions::Palette::Colourblind);
    const Engine::Palette p =
        Engine::Palette::Load(Engine::AssetDir::Root() / "art" / "palette.json");
    Engine::Palette::variant.clear();
    for (const Vision& v : kVisions) {
        SCOPED_TRACE(v.name);
        for (size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_GE(DeltaE(p.Get(pieces[i]), p.Get("tile"), v.m), 25)
                << pieces[i] << " on a tile";
            for (size_t j = i + 1; j < pieces.size(); ++j)
                EXPECT_GE(DeltaE(p.Get(pieces[i]), p.Get(pieces[j]), v.m), 20)
                    << pieces[i] << " against " << pieces[j];
        }
    }
}

// The variant replaces only what it names and may be missing altogether.
TEST(ColourblindPaletteTest, TheVariantReplacesOnlyItsOwnColours) {
    const auto file = Engine::AssetDir::Root() / "art" / "palette.json";
    const Engine::Palette plain = Engine::Palette::Load(file);
    Engine::Palette::variant = "palette_colourblind.json";
    const Engine::Palette blind = Engine::Palette::Load(file);
    Engine::Palette::variant = "no_such_palette.json";
    const Engine::Palette missing = Engine::Palette::Load(file);
    Engine::Palette::variant.clear();
    EXPECT_NE(plain.Get("characterRight").b, blind.Get("characterRight").b);
    EXPECT_EQ(plain.Get("tile").r, blind.Get("tile").r);
    EXPECT_EQ(plain.Get("characterRight").b, missing.Get("characterRight").b);
}

}  // namespace
}  // namespace Zentrel
