// iconrender: the desktop icon, drawn from the game's own vector art (the `app_icon` sprite).
//   iconrender --out DIR [--name NAME] [--art DIR]
// writes DIR/hicolor/NxN/apps/NAME.png for the usual theme sizes, drawn by the game's rasteriser,
// and DIR/hicolor/scalable/apps/NAME.svg, the same recipe written out as SVG. The SVG side knows
// the shapes the icon uses (rectangles, circles, ellipses, polygons, strokes, groups and parts,
// solid and linear fills); a recipe that needs more is refused rather than drawn wrong.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/Affine2.h"
#include "engine/render/DrawList.h"
#include "engine/render/Palette.h"
#include "engine/render/SoftwareTarget.h"
#include "engine/render/SpriteAtlas.h"

using namespace Engine;
using nlohmann::json;

namespace {

constexpr const char* kSprite = "app_icon";
// Each number is the edge in pixels as well as the name of the theme folder, so 48 gives 48x48.
// Adding a size here is enough to have it written.
constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};

// Builds a new atlas for every size, with the size as its pixels per unit. The icon is one unit
// wide, so it is rasterised at its final resolution instead of being scaled from another. Failures
// are thrown, and the result is true whenever the function returns.
bool WritePng(const std::filesystem::path& art, int size, const std::filesystem::path& file) {
    // Only the icon is drawn: the whole art at 512 texels a unit would take minutes.
    const SpriteAtlas atlas =
        SpriteAtlas::Build(static_cast<float>(size), 0, art, SpriteAtlas::Pixels::OnDemand);
    const Sprite* recipe = atlas.Find(kSprite);
    if (!recipe) throw std::runtime_error(std::string("no sprite named ") + kSprite);
    // An atlas built on demand does not hold the pixels ready, so a copy of the sprite gets its
    // levels filled in one by one. The draw item points to this copy, which has to live until the
    // drawing is done.
    Sprite icon = *recipe;
    icon.levels.clear();
    for (size_t level = 0; level < icon.levelCount; ++level)
        icon.levels.push_back(atlas.LevelPixels(*recipe, level));
    const Sprite* s = &icon;
    SoftwareTarget target(size, size);
    // Clears to full transparency, so whatever the icon does not cover stays see-through.
    target.Clear(Rgba{0, 0, 0, 0});
    DrawList list;
    DrawItem it;
    it.sprite = s;
    it.rectMin = {-0.5f, -0.5f};
    it.rectMax = {0.5f, 0.5f};
    const float half = static_cast<float>(size) / 2;
    // Maps the unit square to the whole target with y flipped: at size 16, x = -0.5 goes to -8 + 8
    // = 0 and y = 0.5 also goes to 0, the top row.
    it.toTarget = Affine2::Translate({half, half}) *
                  Affine2::Scale({static_cast<float>(size), -static_cast<float>(size)});
    target.DrawItem(it, list);
    std::filesystem::create_directories(file.parent_path());
    std::string error;
    if (!target.WritePng(file.string(), &error)) throw std::runtime_error(error);
    return true;
}

// The recipe as SVG, in a 1 x 1 view box with y up (flipped once at the root).
class SvgWriter {
public:
    // The parts are copied but the palette is kept by reference, so the palette has to outlive the
    // writer.
    SvgWriter(const json& parts, const Palette& palette) : parts_(parts), palette_(palette) {}

    std::string Write(const json& shapes) {
        // The shapes are written to a buffer first because they add gradients and clip paths to
        // defs_ on the way, and those go ahead of them in the document. The definitions and
        // counters are not reset, so a writer is good for one document.
        std::ostringstream body;
        for (const json& s : shapes) Shape(s, body, nullptr);
        std::ostringstream out;
        out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"512\" height=\"512\" "
               "viewBox=\"-0.5 -0.5 1 1\">\n";
        if (!defs_.str().empty()) out << "<defs>\n" << defs_.str() << "</defs>\n";
        out << "<g transform=\"scale(1,-1)\">\n" << body.str() << "</g>\n</svg>\n";
        return out.str();
    }

private:
    // Five significant digits, so 0.123456 becomes 0.12346. Values within 1e-9 of zero become a
    // plain 0, which keeps rounding residue and "-0" out of the text.
    static std::string Num(double v) {
        char b[32];
        std::snprintf(b, sizeof b, "%.5g", std::abs(v) < 1e-9 ? 0.0 : v);
        return b;
    }
    // The buffer holds exactly '#', six digits and the terminator. Clamping keeps each channel to
    // two digits: 0.5 gives 127.5, rounded to 128 and written as 80. Alpha is left out, as Fill
    // writes it as an opacity.
    static std::string Hex(Rgba c) {
        char b[8];
        auto ch = [](float v) {
            return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
        };
        std::snprintf(b, sizeof b, "#%02x%02x%02x", ch(c.r), ch(c.g), ch(c.b));
        return b;
    }
    Rgba Colour(const json& j) const {
        const auto c = palette_.Parse(j.get<std::string>());
        if (!c) throw std::runtime_error("unknown colour " + j.dump());
        return *c;
    }
    // fill="..." and fill-opacity (or stroke=...) for a colour or a linear gradient.
    std::string Fill(const json& fill, float alpha, const std::string& attr = "fill") {
        // A string is a plain colour. Its own alpha is multiplied by that of the shape, so 0.5 and
        // 0.5 give an opacity of 0.25.
        if (fill.is_string()) {
            const Rgba c = Colour(fill);
            return " " + attr + "=\"" + Hex(c) + "\" " + attr + "-opacity=\"" + Num(c.a * alpha) +
                   "\"";
        }
        if (!fill.contains("linear")) throw std::runtime_error("only linear gradients are written");
        const json& l = fill["linear"];
        // Each use gets its own definition, even when several shapes inherit one fill, because the
        // alpha of the shape is worked into the stops.
        const std::string id = "g" + std::to_string(++gradients_);
        // With userSpaceOnUse the end points are read in the same units as the shape's geometry;
        // the SVG default would take them as fractions of its bounding box.
        defs_ << "<linearGradient id=\"" << id << "\" gradientUnits=\"userSpaceOnUse\" x1=\""
              << Num(l[0][0]) << "\" y1=\"" << Num(l[0][1]) << "\" x2=\"" << Num(l[1][0])
              << "\" y2=\"" << Num(l[1][1]) << "\">";
        for (const json& stop : fill["stops"]) {
            const Rgba c = Colour(stop[1]);
            defs_ << "<stop offset=\"" << Num(stop[0]) << "\" stop-color=\"" << Hex(c)
                  << "\" stop-opacity=\"" << Num(c.a * alpha) << "\"/>";
        }
        defs_ << "</linearGradient>\n";
        return " " + attr + "=\"url(#" + id + ")\"";
    }
    // An outline is the band inside the edge: a stroke of twice the width, clipped to the shape.
    void Shape(const json& s, std::ostream& out, const json* inherited) {
        // Checked before anything else and for groups too, so a key that would change the look
        // stops the export instead of being dropped silently.
        for (const char* unsupported : {"blur", "blend", "union", "intersect", "noise", "mirror"})
            if (s.contains(unsupported))
                throw std::runtime_error(std::string("the icon's SVG cannot draw \"") +
                                         unsupported + "\"");
        // A shape's own fill wins over the one handed down by its group.
        const json* fill = s.contains("fill") ? &s["fill"] : inherited;
        const float alpha = s.value("alpha", 1.0f);
        std::string transform;
        // SVG applies this list from right to left: a point is rotated, then scaled, then moved.
        // With offset 0.1 and scale 0.5, x = 1 ends at 0.6. The flip at the root makes positive
        // angles turn anticlockwise.
        if (s.contains("offset"))
            transform += "translate(" + Num(s["offset"][0]) + "," + Num(s["offset"][1]) + ") ";
        if (s.contains("scale")) transform += "scale(" + Num(s["scale"]) + ") ";
        if (s.contains("rotate")) transform += "rotate(" + Num(s["rotate"]) + ") ";
        const std::string t = transform.empty() ? "" : " transform=\"" + transform + "\"";
        if (s.contains("group") || s.contains("part")) {
            // A part is a list of shapes stored under a name and is drawn like a group; at()
            // throws when the name is unknown.
            const json& inner =
                s.contains("group") ? s["group"] : parts_.at(s["part"].get<std::string>());
            // Alpha becomes the opacity of the group as a whole, so overlapping children do not
            // show through one another. For a single shape it goes into the paint instead.
            out << "<g" << t << (alpha != 1 ? " opacity=\"" + Num(alpha) + "\"" : "") << ">\n";
            for (const json& c : inner) Shape(c, out, s.contains("fill") ? &s["fill"] : inherited);
            out << "</g>\n";
            return;
        }
        if (!fill) throw std::runtime_error("a shape without a fill: " + s.dump());
        std::string geometry;
        if (s.contains("rect")) {
            const json& r = s["rect"];
            // The recipe gives centre and size, SVG wants a corner: a rect of 0, 0, 1, 1 starts at
            // -0.5, -0.5.
            const double w = r[2], h = r[3], rad = s.value("radius", 0.0);
            geometry = "<rect x=\"" + Num(r[0].get<double>() - w / 2) + "\" y=\"" +
                       Num(r[1].get<double>() - h / 2) + "\" width=\"" + Num(w) + "\" height=\"" +
                       Num(h) + "\" rx=\"" + Num(rad) + "\"";
        } else if (s.contains("circle")) {
            const json& c = s["circle"];
            geometry =
                "<circle cx=\"" + Num(c[0]) + "\" cy=\"" + Num(c[1]) + "\" r=\"" + Num(c[2]) + "\"";
        } else if (s.contains("ellipse")) {
            // An ellipse is given by its full width and height, hence the halving, while a circle
            // already carries its radius.
            const json& e = s["ellipse"];
            geometry = "<ellipse cx=\"" + Num(e[0]) + "\" cy=\"" + Num(e[1]) + "\" rx=\"" +
                       Num(e[2].get<double>() / 2) + "\" ry=\"" + Num(e[3].get<double>() / 2) +
                       "\"";
        } else if (s.contains("polygon") || s.contains("stroke")) {
            const bool line = s.contains("stroke");
            std::string points;
            for (const json& p : line ? s["stroke"] : s["polygon"])
                points += Num(p[0]) + "," + Num(p[1]) + " ";
            // A closed stroke becomes a polygon so that its last point joins the first; an open
            // one stays a polyline.
            geometry = std::string(line && !s.value("closed", false) ? "<polyline" : "<polygon") +
                       " points=\"" + points + "\"";
            // A stroke is finished here: its fill paints the line rather than an area, and the
            // outline step below is not reached.
            if (line) {
                out << geometry << t
                    << " fill=\"none\" stroke-linecap=\"round\" stroke-linejoin=\"round\" "
                       "stroke-width=\""
                    << Num(s.value("width", 0.05)) << "\"" << Fill(*fill, alpha, "stroke")
                    << "/>\n";
                return;
            }
        } else {
            throw std::runtime_error("the icon's SVG cannot draw " + s.dump());
        }
        if (s.contains("outline")) {
            const std::string id = "c" + std::to_string(++clips_);
            // The clip shape carries no transform because clip coordinates are read in the space
            // of the element that uses the clip, where the transform already applies. An outline
            // of 0.03 is drawn 0.06 wide, and the clip removes the outer half.
            defs_ << "<clipPath id=\"" << id << "\">" << geometry << "/></clipPath>\n";
            out << geometry << t << " fill=\"none\" stroke-width=\""
                << Num(2 * s["outline"].get<double>()) << "\"" << Fill(*fill, alpha, "stroke")
                << " clip-path=\"url(#" << id << ")\"/>\n";
            return;
        }
        out << geometry << t << Fill(*fill, alpha) << "/>\n";
    }

    const json parts_;
    const Palette& palette_;
    std::ostringstream defs_;
    int gradients_ = 0, clips_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path out, art = SpriteAtlas::DefaultDirectory();
    std::string name = "zentrel";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        // Arguments come in pairs, so a flag with nothing after it is turned down like an unknown
        // one. The increment at the end of the loop skips the value.
        if (!v || (a != "--out" && a != "--name" && a != "--art")) {
            std::cerr << "usage: iconrender --out DIR [--name NAME] [--art DIR]\n";
            return 2;
        }
        if (a == "--out")
            out = v;
        else if (a == "--art")
            art = v;
        else
            name = v;
        ++i;
    }
    // Only --out has no default.
    if (out.empty()) {
        std::cerr << "usage: iconrender --out DIR [--name NAME] [--art DIR]\n";
        return 2;
    }
    try {
        for (int size : kSizes) {
            const std::string folder = std::to_string(size) + "x" + std::to_string(size);
            WritePng(art, size, out / "hicolor" / folder / "apps" / (name + ".png"));
        }
        std::ifstream in(art / "sprites.json");
        const json recipes = json::parse(in);
        // Declared before the writer, which refers to it, and so destroyed after it.
        const Palette palette = Palette::Load(art / "palette.json");
        SvgWriter svg(recipes.value("parts", json::object()), palette);
        // The whole text exists before the file is opened, so a refused recipe leaves no
        // half-written SVG. The PNG files have been written by then and stay.
        const std::string text = svg.Write(recipes.at("sprites").at(kSprite).at("shapes"));
        const std::filesystem::path file = out / "hicolor" / "scalable" / "apps" / (name + ".svg");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    } catch (const std::exception& e) {
        std::cerr << "iconrender: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
