#include "game/board/PieceCatalogue.h"

#include <fstream>
#include <map>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/presentation/SoundLibrary.h"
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

json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file.string() + ": cannot be read");
    json j = json::parse(in, nullptr, false);
    if (j.is_discarded()) throw std::runtime_error(file.string() + ": not valid JSON");
    return j;
}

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

Engine::ParticleSystem& AddParticles(Engine::GameObject& g, const json& p) {
    auto& ps = g.AddComponent<Engine::ParticleSystem>();
    ps.burstCount = p.value("count", 12);
    ps.lifetime = p.value("lifetime", 0.6f);
    ps.speed = p.value("speed", 3.0f);
    ps.startSize = p.value("size", 0.16f);
    ps.sortingOrder = p.value("order", 10);
    return ps;
}

}  // namespace

Engine::Ease PieceCatalogue::ParseEase(const std::string& name, Engine::Ease fallback) {
    using E = Engine::Ease;
    static const std::map<std::string, E> names{
        {"Linear", E::Linear},       {"InSine", E::InSine},       {"OutSine", E::OutSine},
        {"InOutSine", E::InOutSine}, {"InQuad", E::InQuad},       {"OutQuad", E::OutQuad},
        {"InOutQuad", E::InOutQuad}, {"InCubic", E::InCubic},     {"OutCubic", E::OutCubic},
        {"InOutCubic", E::InOutCubic}, {"InExpo", E::InExpo},     {"OutExpo", E::OutExpo},
        {"InOutExpo", E::InOutExpo}, {"InBack", E::InBack},       {"OutBack", E::OutBack},
        {"InOutBack", E::InOutBack},
    };
    auto it = names.find(name);
    return it == names.end() ? fallback : it->second;
}

CharacterSettings PieceCatalogue::LoadCharacterSettings(const std::filesystem::path& file) {
    json j = ReadJson(file);
    CharacterSettings s;
    s.movementSpeed = j.value("movementSpeed", s.movementSpeed);
    s.movementEase = ParseEase(j.value("movementEase", ""), s.movementEase);
    s.scaleSpeed = j.value("scaleSpeed", s.scaleSpeed);
    s.scaleEase = ParseEase(j.value("scaleEase", ""), s.scaleEase);
    s.scaleResetDuration = j.value("scaleResetDuration", s.scaleResetDuration);
    s.scaleResetEase = ParseEase(j.value("scaleResetEase", ""), s.scaleResetEase);
    s.scaleResetEaseOvershoot = j.value("scaleResetEaseOvershoot", s.scaleResetEaseOvershoot);
    return s;
}

Engine::Template PieceCatalogue::BuildTemplate(const json& row, const SoundLibrary& sounds) {
    const std::string typeName = row.at("typeName").get<std::string>();
    auto sound = [&sounds, &row](const char* key) -> const AudioSourceSettings* {
        return row.contains(key) ? sounds.Find(row[key].get<std::string>()) : nullptr;
    };
    const AudioSourceSettings* interact = sound("sound");
    const AudioSourceSettings* second = sound("secondSound");
    const AudioSourceSettings* success = sound("successSound");
    // The path line of a triangle is a template of its own, kept alive by the piece's template.
    auto line = std::make_shared<Engine::Template>();
    if (row.contains("line")) {
        json l = row["line"];
        *line = Engine::Template{"EnemyLine", [l](Engine::GameObject& g) {
                                     auto& r = g.AddComponent<Engine::SpriteRenderer>();
                                     r.sprite = l.value("sprite", "");
                                     r.sortingOrder = l.value("order", 0);
                                 }};
    }
    return Engine::Template{typeName, [row, typeName, interact, second, success,
                                       line](Engine::GameObject& g) {
        Entity& e = AddKind(g, typeName);
        e.interactSFX = interact;
        for (const auto& s : row.value("sprites", json::array())) {
            Engine::GameObject* host = &g;
            if (s.contains("child")) {
                host = &Engine::Runtime::scene().CreateGameObject(s.value("sprite", "sprite"),
                                                                   &g.transform());
                auto at = s["child"];
                host->transform().SetLocalPosition({at[0].get<float>(), at[1].get<float>(), 0});
            }
            auto& r = host->AddComponent<Engine::SpriteRenderer>();
            r.sprite = s.value("sprite", "");
            r.sortingOrder = s.value("order", 0);
            r.sliced = s.value("sliced", false);
            e.spriteRenderers.emplace_back(&r);
        }
        if (auto* wall = dynamic_cast<Wall*>(&e))
            for (const auto& h : row.value("holes", json::array()))
                wall->wallHoles.push_back({h[0].get<float>(), h[1].get<float>()});
        if (auto* c = dynamic_cast<Character*>(&e)) {
            auto& child = Engine::Runtime::scene().CreateGameObject("Collider", &g.transform());
            auto& box = child.AddComponent<Engine::BoxCollider2D>();
            auto size = row["collider"].value("size", std::vector<float>{0.56f, 0.56f});
            box.size = {size[0], size[1]};
            c->boxCollider = &box;
            auto& trail = g.AddComponent<Engine::TrailRenderer>();
            trail.time = row["trail"].value("time", 0.18f);
            trail.startWidth = row["trail"].value("width", 0.6f);
            trail.sortingOrder = row["trail"].value("order", 0);
            c->trailRenderer = &trail;
            c->particles = &AddParticles(g, row.value("particles", json::object()));
        }
        if (auto* i = dynamic_cast<Interactable*>(&e); i && row.contains("particles"))
            i->interactParticles = &AddParticles(g, row["particles"]);
        if (auto* d = dynamic_cast<Diamond*>(&e)) {
            d->secondInteractSFX = second;
            d->success = success;
        }
        if (auto* j = dynamic_cast<Jumper*>(&e)) {
            j->chargeTime = row.value("chargeTime", j->chargeTime);
            j->releaseTime = row.value("releaseTime", j->releaseTime);
        }
        if (auto* t = dynamic_cast<Triangle*>(&e)) {
            t->moveTime = row.value("moveTime", t->moveTime);
            t->rotateTime = row.value("rotateTime", t->rotateTime);
            if (*line) t->enemyLine = line.get();
            auto& poly = g.AddComponent<Engine::PolygonCollider2D>();
            poly.isTrigger = true;
            for (const auto& p : row.value("trigger", json::array()))
                poly.points.push_back({p[0].get<float>(), p[1].get<float>()});
        }
        if (auto* l = dynamic_cast<Link*>(&e)) l->link = row.value("link", "");
    }};
}

LevelEditorFactory PieceCatalogue::Load(const std::filesystem::path& file,
                                        const SoundLibrary& sounds) {
    json j = ReadJson(file);
    LevelEditorFactory factory;
    for (const auto& row : j.at("idTemplates")) {
        IdTemplate t;
        t.id = row.at("id").get<std::string>();
        t.typeName = row.at("typeName").get<std::string>();
        if (!LevelEditorFactory::TypeByName(t.typeName))
            throw std::runtime_error(file.string() + ": unknown piece kind " + t.typeName);
        t.pieceTemplate = BuildTemplate(row, sounds);
        factory.idTemplates.push_back(std::move(t));
    }
    return factory;
}

}  // namespace Zentrel
