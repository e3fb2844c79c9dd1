/*
 * Answers key lookups from one constant array built out of the key table, indexed by the Key's
 * value. Lookups by key check the range first, while the lookup by name scans the rows.
 */
#include "engine/input/Key.h"

#include <array>

#include "engine/input/TextCase.h"

namespace Engine {

namespace {

struct KeyRow {
    std::string_view name;
    char32_t character;
};

constexpr std::array<KeyRow, kKeyCount> kKeyRows = {{
#define ZENTREL_KEY_ROW(name, path, character) {path, static_cast<char32_t>(character)},
    ZENTREL_KEY_TABLE(ZENTREL_KEY_ROW)
#undef ZENTREL_KEY_ROW
}};

// Count and numbers cast from outside the enum fail here, which keeps the array index in range.
bool IsValid(Key key) {
    return static_cast<int>(key) >= 0 && static_cast<int>(key) < kKeyCount;
}

}  // namespace

std::string_view KeyName(Key key) {
    return IsValid(key) ? kKeyRows[static_cast<size_t>(key)].name : std::string_view{};
}

// An unknown or empty name gives nullopt, since no row has an empty name.
std::optional<Key> KeyFromName(std::string_view name) {
    for (size_t i = 0; i < kKeyRows.size(); ++i) {
        if (EqualsIgnoreCase(kKeyRows[i].name, name)) return static_cast<Key>(i);
    }
    return std::nullopt;
}

char32_t KeyUsCharacter(Key key) {
    return IsValid(key) ? kKeyRows[static_cast<size_t>(key)].character : 0;
}

}  // namespace Engine
