#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>

#include "engine/input/Device.h"
#include "engine/input/Key.h"

namespace Engine {

// The keyboard: one button control per physical key (control index = the Key's value), and the
// current layout, which tells which key types which character. Bindings written "<Keyboard>/w"
// follow the key's position; bindings written "<Keyboard>/#(W)" follow the layout.
class Keyboard : public Device {
public:
    using Layout = std::unordered_map<Key, char32_t>;

    Keyboard(int id, std::string name);

    bool IsPressed(Key key) const { return Value(static_cast<int>(key)).x >= 0.5f; }
    // The character the key types in the current layout (lower case for letters), or 0.
    char32_t CharacterOf(Key key) const { return characters_[static_cast<size_t>(key)]; }
    // The first key that types `character` (case ignored), if any.
    std::optional<Key> FindKeyForCharacter(char32_t character) const;
    // Moves on whenever any keyboard's layout is set.
    static std::uint64_t layoutRevision() { return layoutRevision_; }

private:
    friend class InputSystem;

    void SetKey(Key key, bool down, std::vector<int>& changed);
    // Keys missing from the map type what they type on a US layout.
    void SetLayout(const Layout& layout);

    inline static std::uint64_t layoutRevision_ = 0;
    std::array<char32_t, kKeyCount> characters_{};
};

}  // namespace Engine
