/*
 * Reads the piece catalogue and turns each row into a template that can build that piece on a game
 * object. Load parses the file and the palette, checks each row's kind and passes the row to
 * BuildTemplate, which condenses it, together with the sounds and the rules' timing, into a
 * PieceRecipe. The returned template holds that recipe and works from it alone each time a piece
 * is made, so edits to the catalogue file show only after another Load. Faults in the file surface
 * as exceptions during loading.
 */
#include "game/board/PieceCatalogue.h"

#include <fstream>
#include <map>
#include <optional>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Palette.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/board/SoundTable.h"
#include "game/rules/Character.h"
#include "game/rules/Diamond.h"
#include "game/rules/ExtraMove.h"
#include "game/rules/Jumper.h"
#include "game/rules/Link.h"
#include "game/rules/Portal.h"
#include "game/rules/Triangle.h"
#include "game/rules/WallCorner.h"
#include "game/rules/WallInteractable.h"
#include "game/rules/WallInteractableTrigger.h"
#include "game/rules/WallPipe.h"

using nlohmann::json;

namespace Zentrel {

namespace {

// Parsing is told not to throw and gives a discarded value on bad input instead, so that the error
// raised here can name the file.
json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file.string() + ": cannot be read");
    json j = json::parse(in, nullptr, false);
    if (j.is_discarded()) throw std::runtime_error(file.string() + ": not valid JSON");
    return j;
}

// Attaches the component that gives the piece its behaviour and returns it as the common base. The
// names here have to agree with LevelEditorFactory::TypeByName: Load checks only that lookup, so a
// kind known there but absent here would pass loading and throw when the first such piece is made.
Entity& AddKind(Engine::GameObject& g, const std::string& typeName) {
    if (typeName == "Character") return g.AddComponent<Character>();
    if (typeName == "WallDefault") return g.AddComponent<WallDefault>();
    if (typeName == "WallCorner") return g.AddComponent<WallCorner>();
    if (typeName == "WallPipe") return g.AddComponent<WallPipe>();
    if (typeName == "WallInteractable") return g.AddComponent<WallInteractable>();
    if (typeName == "WallInteractableTrigger") return g.AddComponent<WallInteractableTrigger>();
    if (typeName == "Diamond") return g.AddComponent<Diamond>();
    if (typeName == "ExtraMove") return g.AddComponent<ExtraMove>();
    if (typeName == "Portal") return g.AddComponent<Portal>();
    if (typeName == "Jumper") return g.AddComponent<Jumper>();
    if (typeName == "Triangle") return g.AddComponent<Triangle>();
    if (typeName == "LinkDiscord") return g.AddComponent<LinkDiscord>();
    if (typeName == "LinkSteam") return g.AddComponent<LinkSteam>();
    throw std::runtime_error("unknown piece kind " + typeName);
}

}  // namespace

namespace {

// A catalogue row read once, so that making a piece reads no JSON.
struct PieceRecipe {
    // With child set, the sprite goes on an object of its own at the offset at; otherwise it sits
    // on the piece itself and at is unused.
    struct Sprite {
        std::string sprite;
        int order = 0;
        bool sliced = false;
        bool child = false;
        Engine::Vec2 at{};
    };
    // These defaults fill in whatever a row's particles leave out, and serve whole for a character
    // whose row describes none.
    struct Particles {
        int count = 12;
        float lifetime = 0.6f, speed = 3.0f, size = 0.16f;
        int order = 10;
        Engine::Rgba color{};
    };
    Engine::Rgba leftTint{}, rightTint{};
    std::string leftSprite, rightSprite;  // a character's look on each side, beyond its tint
    std::string typeName;
    // What the kind is, decided once at load.
    bool wall = false, character = false, interactable = false, diamond = false, jumper = false,
         triangle = false, link = false;
    std::vector<Sprite> sprites;
    std::vector<Engine::Vec2> holes;
    Engine::Vec2 colliderSize{};
    float trailTime = 0.18f, trailWidth = 0.6f;
    int trailOrder = 0;
    std::optional<Particles> particles;
    // Empty when the row gives no value, in which case the Jumper keeps the time its own class
    // sets.
    std::optional<float> releaseTime;
    float chargeTime = 0, moveTime = 0, rotateTime = 0;
    Engine::Ease moveEase = Engine::Ease::Linear, rotateEase = Engine::Ease::Linear;
    std::vector<Engine::Vec2> trigger;
    std::string linkText;
    // Borrowed pointers: the recipe does not own the settings, so they must stay alive and in
    // place as long as pieces are made from it or play them.
    const AudioSourceSettings* interact = nullptr;
    const AudioSourceSettings* second = nullptr;
    const AudioSourceSettings* success = nullptr;
    // Stays an empty template unless the row has a "line"; the triangle step tests for that.
    Engine::Template line;
};

// Throws when the entry has fewer than two numbers; further ones are ignored.
Engine::Vec2 Point(const json& p) { return {p.at(0).get<float>(), p.at(1).get<float>()}; }

std::optional<float> OptionalFloat(const json& row, const char* key) {
    // The presence check has to come first, because indexing a const JSON object with a missing
    // key is undefined behaviour.
    if (!row.contains(key)) return std::nullopt;
    return row[key].get<float>();
}

// Also stores the new system in the owner's reference, through which the piece can reach its
// particles later.
void AddParticles(Engine::GameObject& g, const PieceRecipe::Particles& p,
                  Engine::Ref<Engine::ParticleSystem>& out) {
    auto& ps = g.AddComponent<Engine::ParticleSystem>();
    ps.burstCount = p.count;
    ps.lifetime = p.lifetime;
    ps.speed = p.speed;
    ps.startSize = p.size;
    ps.sortingOrder = p.order;
    ps.color = p.color;
    out = &ps;
}

}  // namespace

// Everything the template needs is taken out of the row, palette and timing here, since the
// template outlives this call. The local helpers capture by reference and so must not be used
// inside the returned function.
Engine::Template PieceCatalogue::BuildTemplate(const json& row, const SoundTable& sounds,
                                               const Engine::Palette& palette,
                                               const Solver::RulesTiming& timing) {
    auto r = std::make_shared<PieceRecipe>();
    auto colour = [&palette](const json& j, const char* key, Engine::Rgba fallback) {
        return j.contains(key) ? palette.Get(j[key].get<std::string>(), fallback) : fallback;
    };
    // Tints work as a pair, left then right. A list of any other length is passed over and both
    // sides keep their defaults; the side sprites below follow the same rule.
    if (row.contains("tints") && row["tints"].size() == 2) {
        r->leftTint = palette.Get(row["tints"][0].get<std::string>());
        r->rightTint = palette.Get(row["tints"][1].get<std::string>());
    }
    if (row.contains("sideSprites") && row["sideSprites"].size() == 2) {
        r->leftSprite = row["sideSprites"][0].get<std::string>();
        r->rightSprite = row["sideSprites"][1].get<std::string>();
    }
    r->typeName = row.at("typeName").get<std::string>();
    const std::string& k = r->typeName;
    // These flags decide which unchecked casts the template makes, so each must be true only for
    // kinds whose class really derives from the target. Note that WallInteractable counts as a
    // wall, while WallInteractableTrigger counts as an interactable and gets no holes.
    r->wall = k == "WallDefault" || k == "WallCorner" || k == "WallPipe" || k == "WallInteractable";
    r->character = k == "Character";
    r->diamond = k == "Diamond";
    r->link = k == "LinkDiscord" || k == "LinkSteam";
    r->interactable = r->diamond || r->link || k == "ExtraMove" || k == "WallInteractableTrigger";
    r->jumper = k == "Jumper";
    r->triangle = k == "Triangle";
    // A row without the key gives null, so a piece may have no sound at all.
    auto sound = [&sounds, &row](const char* key) -> const AudioSourceSettings* {
        return row.contains(key) ? sounds.Find(row[key].get<std::string>()) : nullptr;
    };
    r->interact = sound("sound");
    r->second = sound("secondSound");
    r->success = sound("successSound");
    for (const auto& s : row.value("sprites", json::array())) {
        PieceRecipe::Sprite sp;
        sp.sprite = s.value("sprite", "");
        sp.order = s.value("order", 0);
        sp.sliced = s.value("sliced", false);
        // The mere presence of "child" puts the sprite on its own object; its value is the offset,
        // so [0, 0] still creates one.
        if (s.contains("child")) {
            sp.child = true;
            sp.at = Point(s["child"]);
        }
        r->sprites.push_back(sp);
    }
    for (const auto& h : row.value("holes", json::array())) r->holes.push_back(Point(h));
    // The shapes that meet are the rules' too: the character's box and the triangle's outline.
    if (r->character) r->colliderSize = {timing.characterBoxWidth, timing.characterBoxHeight};
    if (row.contains("trail")) {
        // Missing entries fall back to the recipe's own defaults: a trail that gives only a width
        // of 0.4 keeps the time 0.18 and gets order 0.
        r->trailTime = row["trail"].value("time", r->trailTime);
        r->trailWidth = row["trail"].value("width", r->trailWidth);
        r->trailOrder = row["trail"].value("order", 0);
    }
    if (row.contains("particles")) {
        const json& p = row["particles"];
        PieceRecipe::Particles ps;
        ps.count = p.value("count", ps.count);
        ps.lifetime = p.value("lifetime", ps.lifetime);
        ps.speed = p.value("speed", ps.speed);
        ps.size = p.value("size", ps.size);
        ps.order = p.value("order", ps.order);
        ps.color = colour(p, "color", ps.color);
        r->particles = ps;
    }
    r->releaseTime = OptionalFloat(row, "releaseTime");
    // The timing comes from the rules and not from the row, so that what is shown keeps step with
    // what the rules compute. It is copied for every kind, though only the Jumper and Triangle
    // steps use it.
    r->chargeTime = timing.jumperChargeTime;
    r->moveTime = timing.triangleMoveTime;
    r->rotateTime = timing.triangleRotateTime;
    r->moveEase = timing.triangleMoveEase;
    r->rotateEase = timing.triangleRotateEase;
    if (r->triangle)
        for (const Solver::OutlinePoint& p : timing.triangleOutline)
            r->trigger.push_back({p.x, p.y});
    r->linkText = row.value("link", "");
    if (row.contains("line")) {
        std::string sprite = row["line"].value("sprite", "");
        int order = row["line"].value("order", 0);
        // Captures the sprite and order by value, as both locals are gone by the time a line is
        // made.
        r->line = Engine::Template{"EnemyLine", [sprite, order](Engine::GameObject& g) {
                                       auto& sr = g.AddComponent<Engine::SpriteRenderer>();
                                       sr.sprite = sprite;
                                       sr.sortingOrder = order;
                                   }};
    }
    // Shared and const: copies of the template refer to one recipe, and making a piece cannot
    // alter it for the next.
    std::shared_ptr<const PieceRecipe> recipe = r;
    return Engine::Template{r->typeName, [recipe](Engine::GameObject& g) {
        const PieceRecipe& r = *recipe;
        // The kind comes first because the later steps hand their renderers, colliders and
        // particles to it.
        Entity& e = AddKind(g, r.typeName);
        e.interactSFX = r.interact;
        for (const auto& s : r.sprites) {
            Engine::GameObject* host = &g;
            if (s.child) {
                // Parented to the piece, so the child moves and turns with it, and its offset is
                // set in local coordinates. The object takes the sprite's name.
                host = &Engine::Runtime::scene().CreateGameObject(s.sprite, &g.transform());
                host->transform().SetLocalPosition({s.at.x, s.at.y, 0});
            }
            auto& sr = host->AddComponent<Engine::SpriteRenderer>();
            sr.sprite = s.sprite;
            sr.sortingOrder = s.order;
            sr.sliced = s.sliced;
            // Renderers are registered in the row's order, whether they sit on the piece or on a
            // child, so an index into this list matches an index into "sprites".
            e.spriteRenderers.emplace_back(&sr);
        }
        if (r.wall) static_cast<Wall&>(e).wallHoles = r.holes;
        if (r.character) {
            auto* c = static_cast<Character*>(&e);
            // The box sits on a child object of the character, and the character keeps a reference
            // to it.
            auto& child = Engine::Runtime::scene().CreateGameObject("Collider", &g.transform());
            auto& box = child.AddComponent<Engine::BoxCollider2D>();
            box.size = r.colliderSize;
            c->boxCollider = &box;
            c->leftTint = r.leftTint;
            c->rightTint = r.rightTint;
            c->leftSprite = r.leftSprite;
            c->rightSprite = r.rightSprite;
            auto& trail = g.AddComponent<Engine::TrailRenderer>();
            trail.time = r.trailTime;
            trail.startWidth = r.trailWidth;
            trail.sortingOrder = r.trailOrder;
            c->trailRenderer = &trail;
            // A character gets particles even when its row has none, then with the recipe defaults
            // of 12 particles at speed 3; interactables below get them only when their row
            // describes them.
            AddParticles(g, r.particles.value_or(PieceRecipe::Particles{}), c->particles);
        }
        if (r.interactable && r.particles)
            AddParticles(g, *r.particles, static_cast<Interactable&>(e).interactParticles);
        if (r.diamond) {
            auto* d = static_cast<Diamond*>(&e);
            d->secondInteractSFX = r.second;
            d->success = r.success;
        }
        if (r.jumper) {
            auto* j = static_cast<Jumper*>(&e);
            j->chargeTime = r.chargeTime;
            // The charge time is set from the rules, but the release time only if the row gives
            // one.
            j->releaseTime = r.releaseTime.value_or(j->releaseTime);
        }
        if (r.triangle) {
            auto* t = static_cast<Triangle*>(&e);
            t->moveTime = r.moveTime;
            t->rotateTime = r.rotateTime;
            t->moveEase = r.moveEase;
            t->rotateEase = r.rotateEase;
            // This points into the recipe, not at a copy. The recipe lives as long as some copy of
            // the template does, so the catalogue must outlast the triangles that use their line.
            if (r.line) t->enemyLine = &r.line;
            // A trigger reports contact without pushing bodies apart. Its outline comes from the
            // rules' timing, so the row cannot give a triangle another shape.
            auto& poly = g.AddComponent<Engine::PolygonCollider2D>();
            poly.isTrigger = true;
            poly.points = r.trigger;
        }
        if (r.link) static_cast<Link&>(e).link = r.linkText;
    }};
}

// Gives a complete factory or throws: an unreadable file, an unknown kind or a missing "id" or
// "typeName" ends the load, and no partial catalogue is returned.
LevelEditorFactory PieceCatalogue::Load(const std::filesystem::path& file,
                                        const SoundTable& sounds,
                                        const std::filesystem::path& paletteFile,
                                        const Solver::RulesTiming& timing) {
    json j = ReadJson(file);
    const Engine::Palette palette = Engine::Palette::Load(paletteFile);
    LevelEditorFactory factory;
    // Rows keep the file's order, which matters when two share a kind: GetEntityID answers with
    // the first, so a piece made from the second is saved under the first one's id.
    for (const auto& row : j.at("idTemplates")) {
        IdTemplate t;
        t.id = row.at("id").get<std::string>();
        t.typeName = row.at("typeName").get<std::string>();
        // Checked here so that a misspelt kind stops the load with the file's name, rather than
        // failing later in the middle of building a level.
        if (!LevelEditorFactory::TypeByName(t.typeName))
            throw std::runtime_error(file.string() + ": unknown piece kind " + t.typeName);
        t.pieceTemplate = BuildTemplate(row, sounds, palette, timing);
        factory.idTemplates.push_back(std::move(t));
    }
    return factory;
}

}  // namespace Zentrel
