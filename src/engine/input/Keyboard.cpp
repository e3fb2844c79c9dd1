/*
 * Models the keyboard as one float control per key, 1 while down and 0 while up, beside a table of
 * typed characters that leads from a character back to its key.
 */
#include "engine/input/Keyboard.h"

#include "engine/input/TextCase.h"

namespace Engine {

namespace {

const std::array<ControlInfo, kKeyCount>& KeyControls() {
    static const std::array<ControlInfo, kKeyCount> controls = [] {
        std::array<ControlInfo, kKeyCount> list{};
        for (int i = 0; i < kKeyCount; ++i) {
            // The list position must equal the key's numeric value, since SetKey uses that value
            // as the control index.
            list[static_cast<size_t>(i)] = {KeyName(static_cast<Key>(i)), InputValue::Type::Float};
        }
        return list;
    }();
    return controls;
}

}  // namespace

Keyboard::Keyboard(int id, std::string name)
    : Device(id, DeviceType::Keyboard, KeyControls(), std::move(name)) {
    SetLayout({});
}

std::optional<Key> Keyboard::FindKeyForCharacter(char32_t character) const {
    char32_t wanted = ToLowerAscii(character);
    for (int i = 0; i < kKeyCount; ++i) {
        char32_t typed = characters_[static_cast<size_t>(i)];
        // Keys with character 0 are skipped; if two keys type the same character, the lower key
        // value wins.
        if (typed != 0 && ToLowerAscii(typed) == wanted) return static_cast<Key>(i);
    }
    return std::nullopt;
}

void Keyboard::SetKey(Key key, bool down, std::vector<int>& changed) {
    // A key already down stays one press: the platform's auto-repeat never reaches the actions.
    Set(static_cast<int>(key), InputValue::Float(down ? 1.0f : 0.0f), changed);
}

void Keyboard::SetLayout(const Layout& layout) {
    ++layoutRevision_;
    for (int i = 0; i < kKeyCount; ++i) {
        Key key = static_cast<Key>(i);
        auto found = layout.find(key);
        // A key absent from the layout returns to its US character, not the previous layout's, so
        // an empty layout resets them all.
        characters_[static_cast<size_t>(i)] =
            found != layout.end() ? found->second : KeyUsCharacter(key);
    }
}

}  // namespace Engine
