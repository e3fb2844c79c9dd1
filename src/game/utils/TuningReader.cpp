/*
 * Reads typed settings out of JSON objects into variables that already hold their defaults. In
 * steps down to a nested object and returns a reader whose path is one key longer, so a message
 * from Fail spells out the whole route to the bad field. The Get overloads return early on a
 * missing key and hand a wrong type to Fail, which throws.
 */
#include "game/utils/TuningReader.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/render/Palette.h"

namespace Zentrel {

TuningReader::TuningReader(const nlohmann::json& j, const Engine::Palette& palette,
                           std::string where)
    : j_(j), palette_(palette), where_(std::move(where)) {}

void TuningReader::Fail(const std::string& key, const std::string& what) const {
    // A reader named "tuning" that went through In("menu") reports: tuning: menu: "speed" must be
    // a number.
    throw std::runtime_error(where_ + ": \"" + key + "\" " + what);
}

TuningReader TuningReader::In(const char* key) const {
    // Static because the returned reader keeps only a reference to its JSON; a local object would
    // be destroyed on return.
    static const nlohmann::json empty = nlohmann::json::object();
    if (!j_.contains(key)) return {empty, palette_, where_ + ": " + key};
    if (!j_[key].is_object()) Fail(key, "must be an object");
    return {j_[key], palette_, where_ + ": " + key};
}

void TuningReader::Get(const char* key, float& out) const {
    if (!j_.contains(key)) return;
    // Whole numbers pass as well, so 3 is accepted for a float.
    if (!j_[key].is_number()) Fail(key, "must be a number");
    out = j_[key].get<float>();
}

void TuningReader::Get(const char* key, int& out) const {
    if (!j_.contains(key)) return;
    // A value written as 2.0 is refused, since the library stores it as floating point.
    if (!j_[key].is_number_integer()) Fail(key, "must be a whole number");
    out = j_[key].get<int>();
}

void TuningReader::Get(const char* key, bool& out) const {
    if (!j_.contains(key)) return;
    if (!j_[key].is_boolean()) Fail(key, "must be true or false");
    out = j_[key].get<bool>();
}

void TuningReader::Get(const char* key, std::string& out) const {
    if (!j_.contains(key)) return;
    if (!j_[key].is_string()) Fail(key, "must be a text");
    out = j_[key].get<std::string>();
}

void TuningReader::Get(const char* key, Engine::Vec2& out) const {
    if (!j_.contains(key)) return;
    const nlohmann::json& v = j_[key];
    // The size is tested before the elements, so v[0] and v[1] exist when they are examined.
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        Fail(key, "must be [x, y]");
    out = {v[0].get<float>(), v[1].get<float>()};
}

void TuningReader::Get(const char* key, Engine::Rgba& out) const {
    if (!j_.contains(key)) return;
    const nlohmann::json& v = j_[key];
    if (v.is_string()) {
        const auto c = palette_.Parse(v.get<std::string>());
        // Fail does not return, so c holds a colour on the next line.
        if (!c) Fail(key, "names no colour of the palette");
        out = *c;
    } else if (v.is_array() && v.size() == 4 &&
               std::all_of(v.begin(), v.end(), [](const auto& x) { return x.is_number(); })) {
        out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
    } else {
        Fail(key, "must be a palette colour or [r, g, b, a]");
    }
}

void TuningReader::Get(const char* key, std::map<std::string, std::string>& out) const {
    if (!j_.contains(key)) return;
    if (!j_[key].is_object()) Fail(key, "must map key names to labels");
    // Entries are merged into out: names the file leaves out keep their labels, and entries read
    // before a bad one stay written when Fail throws.
    for (const auto& [name, label] : j_[key].items()) {
        if (!label.is_string() || label.get<std::string>().empty())
            Fail(key, "gives \"" + name + "\" no label");
        out[name] = label.get<std::string>();
    }
}

}  // namespace Zentrel
