/*
 * Fills the solver's timing and collider numbers from two JSON files, character.json and
 * catalogue.json. The helpers check the kind of value they return and throw with the file's path
 * in the message, so Load either hands back a filled struct or ends at the first bad value.
 * Shipped runs Load on the asset root and keeps that one result for later callers.
 */
#include "solver/RulesTiming.h"

#include <fstream>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/AssetDir.h"
#include "engine/tween/EaseFunctions.h"

namespace Zentrel::Solver {

namespace {

using nlohmann::json;

json ReadJson(const std::filesystem::path& file) {
    // With the third argument false, json::parse does not throw on bad syntax but returns a
    // discarded value, which the check below turns into the same error type as an unreadable file.
    // The object check matters because the callers look values up by key.
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    json j = json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object())
        throw std::runtime_error(file.string() + " is not a JSON object");
    return j;
}

float Number(const json& j, const char* key, const std::filesystem::path& file) {
    // contains has to come first: operator[] on a const json must not be given a key that is
    // absent.
    if (!j.contains(key) || !j[key].is_number())
        throw std::runtime_error(file.string() + ": \"" + key + "\" must be a number");
    return j[key].get<float>();
}

// A missing key, a value that is not a string and an unknown curve name all fall through to the
// one throw.
Engine::Ease EaseOf(const json& j, const char* key, const std::filesystem::path& file) {
    if (j.contains(key) && j[key].is_string())
        if (auto ease = Engine::EaseFunctions::FromName(j[key].get<std::string>())) return *ease;
    throw std::runtime_error(file.string() + ": \"" + key + "\" must name an easing curve");
}

// Returns a reference into catalogue, so the caller must keep that document alive while it uses
// the row. The first row with a matching typeName wins.
const json& Row(const json& catalogue, const char* typeName, const std::filesystem::path& file) {
    if (catalogue.contains("idTemplates") && catalogue["idTemplates"].is_array())
        for (const json& row : catalogue["idTemplates"])
            if (row.is_object() && row.value("typeName", "") == typeName) return row;
    throw std::runtime_error(file.string() + " has no " + typeName + " row");
}

}  // namespace

RulesTiming RulesTiming::Load(const std::filesystem::path& assetDir) {
    RulesTiming t;
    const std::filesystem::path characterFile = assetDir / "tuning" / "character.json";
    const json c = ReadJson(characterFile);
    t.movementSpeed = Number(c, "movementSpeed", characterFile);
    t.movementEase = EaseOf(c, "movementEase", characterFile);
    t.scaleSpeed = Number(c, "scaleSpeed", characterFile);
    t.scaleEase = EaseOf(c, "scaleEase", characterFile);
    t.scaleResetDuration = Number(c, "scaleResetDuration", characterFile);
    t.scaleResetEase = EaseOf(c, "scaleResetEase", characterFile);
    t.scaleResetOvershoot = Number(c, "scaleResetEaseOvershoot", characterFile);

    const std::filesystem::path catalogueFile = assetDir / "catalogue.json";
    const json catalogue = ReadJson(catalogueFile);
    const json& character = Row(catalogue, "Character", catalogueFile);
    // A missing collider or a missing size both become null here, so the array check below reports
    // either case. That check tests the length before it touches size[0] and size[1].
    const json size =
        character.contains("collider") ? character["collider"].value("size", json()) : json();
    if (!size.is_array() || size.size() != 2 || !size[0].is_number() || !size[1].is_number())
        throw std::runtime_error(catalogueFile.string() +
                                 ": the Character's collider needs a size");
    t.characterBoxWidth = size[0].get<float>();
    t.characterBoxHeight = size[1].get<float>();

    const json& triangle = Row(catalogue, "Triangle", catalogueFile);
    // A missing trigger reads as an empty array: the loop adds nothing and the count check below
    // rejects it, as fewer than three points enclose no area.
    for (const json& p : triangle.value("trigger", json::array())) {
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
            throw std::runtime_error(catalogueFile.string() +
                                     ": a Triangle trigger point is not [x, y]");
        t.triangleOutline.push_back({p[0].get<float>(), p[1].get<float>()});
    }
    if (t.triangleOutline.size() < 3)
        throw std::runtime_error(catalogueFile.string() +
                                 ": the Triangle trigger needs three points");
    t.triangleMoveTime = Number(triangle, "moveTime", catalogueFile);
    t.triangleMoveEase = EaseOf(triangle, "moveEase", catalogueFile);
    t.triangleRotateTime = Number(triangle, "rotateTime", catalogueFile);
    t.triangleRotateEase = EaseOf(triangle, "rotateEase", catalogueFile);

    t.jumperChargeTime =
        Number(Row(catalogue, "Jumper", catalogueFile), "chargeTime", catalogueFile);
    return t;
}

const RulesTiming& RulesTiming::Shipped() {
    // The static is initialised on the first call, and concurrent first callers wait for it. If
    // Load throws, it stays uninitialised and the next call tries again.
    static const RulesTiming shipped = Load(Engine::AssetDir::Root());
    return shipped;
}

}  // namespace Zentrel::Solver
