#pragma once

#include <map>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Rgba.h"
#include "engine/core/Vec2.h"

namespace Engine {
class Palette;
}

namespace Zentrel {

// Reads the typed fields of one object of a design-time tuning file: a field that is there must
// have its type, one that is missing leaves the value as it was. A wrong field throws
// std::runtime_error naming the file, the path to the object and the field.
class TuningReader {
public:
    // `j` and `palette` must outlive the reader; `where` names the object in messages.
    TuningReader(const nlohmann::json& j, const Engine::Palette& palette, std::string where);

    [[noreturn]] void Fail(const std::string& key, const std::string& what) const;
    // The object under `key` (an empty one when it is missing).
    TuningReader In(const char* key) const;

    void Get(const char* key, float& out) const;
    void Get(const char* key, int& out) const;
    void Get(const char* key, bool& out) const;
    void Get(const char* key, std::string& out) const;
    void Get(const char* key, Engine::Vec2& out) const;
    // A colour: a palette name ("ui", "ui@0.5") or [r, g, b, a].
    void Get(const char* key, Engine::Rgba& out) const;
    // Names mapped to texts that are not empty (key names to their labels).
    void Get(const char* key, std::map<std::string, std::string>& out) const;

private:
    const nlohmann::json& j_;
    const Engine::Palette& palette_;
    std::string where_;
};

}  // namespace Zentrel
