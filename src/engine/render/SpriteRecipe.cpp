/*
 * Reads one sprite's JSON description into a SpriteRecipe, checking it on the way. Parse reads the
 * frame settings first and then either a list of pieces or a list of shapes. Shapes and Shape call
 * each other to follow nested groups, parts, unions and intersections, and append what they read
 * to the caller's list in the order written. Groups and parts are flattened: their settings are
 * worked into the shapes inside, and no group remains in the recipe.
 */
#include "engine/render/SpriteRecipe.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

using nlohmann::json;

namespace Engine {

namespace {

// Carries what every reading step needs for one sprite. It holds references to Parse's arguments,
// so it must not outlive that call.
struct Reader {
    const std::string& sprite;
    const Palette& palette;
    const json& parts;
    // Groups and parts open at the moment. A failure leaves it raised, which does no harm because
    // each Parse makes its own Reader.
    int depth = 0;

    // Being noreturn, it lets callers go straight on to use a value after the check, as Color does
    // with its lookup result.
    [[noreturn]] void Fail(const std::string& what) const {
        throw std::runtime_error("sprite " + sprite + ": " + what);
    }

    float Num(const json& j, const char* what) const {
        if (!j.is_number()) Fail(std::string(what) + " must be a number");
        return j.get<float>();
    }
    Vec2 Point(const json& j, const char* what) const {
        if (!j.is_array() || j.size() != 2) Fail(std::string(what) + " must be [x, y]");
        return {Num(j[0], what), Num(j[1], what)};
    }
    std::vector<float> Numbers(const json& j, size_t n, const char* what) const {
        if (!j.is_array() || j.size() != n)
            Fail(std::string(what) + " must have " + std::to_string(n) + " numbers");
        std::vector<float> out;
        for (const auto& v : j) out.push_back(Num(v, what));
        return out;
    }
    Rgba Color(const json& j) const {
        if (!j.is_string()) Fail("a colour must be a string");
        auto c = palette.Parse(j.get<std::string>());
        if (!c) Fail("unknown colour \"" + j.get<std::string>() + "\"");
        return *c;
    }
    // A string is a plain colour; an object is a gradient, and "linear" wins if "radial" is there
    // too. Linear takes two points, radial takes [x, y, radius]. Stops stay in the order written.
    VectorShape::Paint Paint(const json& j) const {
        VectorShape::Paint p;
        if (j.is_string()) {
            p.color = Color(j);
            return p;
        }
        if (!j.is_object() || !j.contains("stops"))
            Fail("fill must be a colour or a gradient with stops");
        if (j.contains("linear")) {
            p.kind = VectorShape::Paint::Kind::Linear;
            if (!j["linear"].is_array() || j["linear"].size() != 2)
                Fail("linear must be [[x, y], [x, y]]");
            p.from = Point(j["linear"][0], "linear");
            p.to = Point(j["linear"][1], "linear");
        } else if (j.contains("radial")) {
            p.kind = VectorShape::Paint::Kind::Radial;
            auto v = Numbers(j["radial"], 3, "radial");
            p.from = {v[0], v[1]};
            p.radius = v[2];
        } else {
            Fail("a gradient needs \"linear\" or \"radial\"");
        }
        for (const auto& s : j["stops"]) {
            if (!s.is_array() || s.size() != 2) Fail("a stop must be [t, colour]");
            p.stops.emplace_back(Num(s[0], "stop"), Color(s[1]));
        }
        if (p.stops.empty()) Fail("a gradient needs stops");
        return p;
    }

    // Writes only the settings present in the element and leaves the others alone. Shape relies on
    // this when it applies a group's settings over shapes that already have their own.
    void Common(const json& j, VectorShape& s) const {
        if (j.contains("fill")) s.paint = Paint(j["fill"]);
        if (j.contains("alpha")) s.alpha = Num(j["alpha"], "alpha");
        if (j.contains("blur")) s.blur = Num(j["blur"], "blur");
        if (j.contains("outline")) s.outline = Num(j["outline"], "outline");
        if (j.contains("blend")) {
            const std::string b = j["blend"].get<std::string>();
            if (b == "over")
                s.blend = VectorShape::Blend::Over;
            else if (b == "erase")
                s.blend = VectorShape::Blend::Erase;
            else if (b == "atop")
                s.blend = VectorShape::Blend::Atop;
            else
                Fail("blend must be over, erase or atop");
        }
    }

    // The transform of a group or part element, applied to each of its shapes.
    void Place(const json& j, std::vector<VectorShape>& shapes) const {
        const Vec2 offset = j.contains("offset") ? Point(j["offset"], "offset") : Vec2{};
        const float rotate = j.value("rotate", 0.0f);
        const float scale = j.value("scale", 1.0f);
        // Flipping is left to "mirror"; a zero or negative scale is refused.
        if (scale <= 0) Fail("scale must be positive");
        const bool mirror = j.value("mirror", false);
        for (auto& s : shapes) {
            // Mirroring comes before the turn, scale and move, so the group's offset is not
            // mirrored itself.
            if (mirror) s.MirrorX();
            s.Transform(offset, rotate, scale);
        }
    }

    void Shapes(const json& list, std::vector<VectorShape>& out) {
        if (!list.is_array()) Fail("shapes must be a list");
        for (const auto& j : list) Shape(j, out);
    }

    void Shape(const json& j, std::vector<VectorShape>& out) {
        if (!j.is_object()) Fail("a shape must be an object");
        if (j.contains("group") || j.contains("part")) {
            // Eight levels are allowed and the ninth fails. This is what stops a part that
            // contains itself, directly or through other parts, from recursing without end.
            if (++depth > 8) Fail("parts nest too deeply");
            std::vector<VectorShape> inner;
            if (j.contains("group")) {
                Shapes(j["group"], inner);
            } else {
                const std::string name = j["part"].get<std::string>();
                // Indexing a const json object with a missing key is undefined, so this check has
                // to come before the lookup below.
                if (!parts.contains(name)) Fail("unknown part " + name);
                Shapes(parts[name], inner);
            }
            --depth;
            // An element's own paint and effects replace those of every shape inside it.
            for (auto& s : inner) {
                // Alpha is the exception: it multiplies. Common overwrites it, so the old value is
                // saved first; a shape at 0.5 in a group at 0.4 ends at 0.2. Inner groups are done
                // before outer ones, so the outermost fill wins while the alphas of all levels
                // multiply.
                const float a = s.alpha;
                Common(j, s);
                if (j.contains("alpha")) s.alpha = a * Num(j["alpha"], "alpha");
            }
            // Runs after Common, so the shapes already carry the group's own fill, blur and
            // outline when they are transformed.
            Place(j, inner);
            out.insert(out.end(), inner.begin(), inner.end());
            return;
        }
        VectorShape s;
        // The first key that matches decides the kind, in the order of these tests. Children are
        // read by Shapes, so a group or part inside a union is flattened into its children.
        if (j.contains("union") || j.contains("intersect")) {
            const bool isUnion = j.contains("union");
            s.kind = isUnion ? VectorShape::Kind::Union : VectorShape::Kind::Intersect;
            Shapes(j[isUnion ? "union" : "intersect"], s.children);
            if (s.children.empty()) Fail("a union or intersection needs shapes");
        } else if (j.contains("rect")) {
            // Centre first, then size, not two corners: [1, 2, 4, 6] is centred on (1, 2) and
            // measures 4 by 6.
            auto v = Numbers(j["rect"], 4, "rect");
            s.kind = VectorShape::Kind::RoundRect;
            s.center = {v[0], v[1]};
            s.size = {v[2], v[3]};
            s.radius = j.value("radius", 0.0f);
        } else if (j.contains("circle")) {
            auto v = Numbers(j["circle"], 3, "circle");
            s.kind = VectorShape::Kind::Circle;
            s.center = {v[0], v[1]};
            s.radius = v[2];
        } else if (j.contains("ellipse")) {
            auto v = Numbers(j["ellipse"], 4, "ellipse");
            s.kind = VectorShape::Kind::Ellipse;
            s.center = {v[0], v[1]};
            s.size = {v[2], v[3]};
        } else if (j.contains("polygon")) {
            s.kind = VectorShape::Kind::Polygon;
            for (const auto& p : j["polygon"]) s.points.push_back(Point(p, "polygon"));
            if (s.points.size() < 3) Fail("a polygon needs three points");
            s.round = j.value("round", 0.0f);
        } else if (j.contains("stroke")) {
            s.kind = VectorShape::Kind::Stroke;
            for (const auto& p : j["stroke"]) s.points.push_back(Point(p, "stroke"));
            // A single point is enough here, unlike a polygon, which needs three.
            if (s.points.empty()) Fail("a stroke needs points");
            s.closed = j.value("closed", false);
            // Without "width" the shape keeps the default that VectorShape gives it.
            s.width = j.value("width", s.width);
        } else if (j.contains("arc")) {
            auto v = Numbers(j["arc"], 3, "arc");
            s.kind = VectorShape::Kind::Arc;
            s.center = {v[0], v[1]};
            s.radius = v[2];
            // Without "from" and "to" the arc runs the whole way from 0 to 360. One that passes
            // the zero angle must count on beyond 360: 350 to 370 is accepted, 350 to 10 is
            // refused.
            s.startAngle = j.value("from", 0.0f);
            s.endAngle = j.value("to", 360.0f);
            if (s.endAngle < s.startAngle) Fail("an arc runs from a smaller to a larger angle");
            s.width = j.value("width", s.width);
        } else if (j.contains("noise")) {
            s.kind = VectorShape::Kind::Noise;
            s.amount = Num(j["noise"], "noise");
            // Noises without a seed all share seed 1, so the result does not change from build to
            // build.
            s.seed = j.value("seed", 1u);
        } else {
            Fail("unknown shape " + j.dump());
        }
        // A single shape reads only "rotate" and "offset" here; "scale" and "mirror" take effect
        // on a group or part, through Place.
        s.rotation = j.value("rotate", 0.0f);
        Common(j, s);
        if (j.contains("offset")) s.Transform(Point(j["offset"], "offset"), 0, 1);
        out.push_back(std::move(s));
    }
};

}  // namespace

SpriteRecipe SpriteRecipe::Parse(const std::string& name, const json& j, const Palette& palette,
                                 const json& parts) {
    Reader r{name, palette, parts};
    if (!j.is_object()) r.Fail("must be an object");
    SpriteRecipe recipe;
    recipe.name = name;
    if (j.contains("size")) recipe.size = r.Point(j["size"], "size");
    // SpriteAtlas divides by the longest side to limit the density, so a size of zero must not get
    // through.
    if (recipe.size.x <= 0 || recipe.size.y <= 0) r.Fail("size must be positive");
    if (j.contains("pivot")) recipe.pivot = r.Point(j["pivot"], "pivot");
    if (j.contains("border")) {
        // The order is left, bottom, right, top, as in Sprite::Border.
        auto b = r.Numbers(j["border"], 4, "border");
        recipe.border = {b[0], b[1], b[2], b[3]};
    }
    recipe.tiled = j.value("tiled", false);
    recipe.cut = j.value("cut", false);
    recipe.canvasUnits = j.value("canvas", false);
    recipe.margin = j.value("margin", 0.0f);
    // A negative margin would shrink the length that the atlas divides by: size 1 with margin -0.5
    // would make it 0.
    if (recipe.margin < 0) r.Fail("margin must not be negative");
    // Pieces and shapes exclude each other, and this branch returns before shapes are required.
    // Whether the named sprites exist cannot be known here, so SpriteAtlas::Build checks that once
    // all are read.
    if (j.contains("pieces")) {
        if (j.contains("shapes")) r.Fail("has both shapes and pieces");
        if (recipe.tiled || recipe.canvasUnits) r.Fail("pieces are for plain world sprites");
        const json& pieces = j["pieces"];
        if (!pieces.is_array() || pieces.empty()) r.Fail("pieces must be a non-empty array");
        for (const json& p : pieces) {
            if (!p.is_object() || !p.contains("sprite") || !p["sprite"].is_string())
                r.Fail("a piece needs a sprite name: " + p.dump());
            Sprite::Piece piece;
            piece.sprite = p["sprite"].get<std::string>();
            if (p.contains("offset")) piece.offset = r.Point(p["offset"], "offset");
            // Fetched as json rather than as a number, so that a wrong type reaches the check
            // below and the error names the sprite.
            const json rotation = p.value("rotate", json(0.0));
            if (!rotation.is_number()) r.Fail("rotate must be a number");
            piece.rotation = rotation.get<float>();
            recipe.pieces.push_back(std::move(piece));
        }
        return recipe;
    }
    if (!j.contains("shapes")) r.Fail("has no shapes");
    // An empty list is accepted and gives a sprite with nothing painted on it.
    r.Shapes(j["shapes"], recipe.shapes);
    return recipe;
}

}  // namespace Engine
