/*
 * Parses binding paths and finds the controls of a device that they name. Parse splits the text
 * into a layout and either a character or a list of segments; Match then compares these with one
 * device and appends control indices. Parse sets valid_ only at its end, so a path rejected
 * halfway may hold some parts but matches nothing.
 */
#include "engine/input/ControlPath.h"

#include "engine/input/Device.h"
#include "engine/input/Keyboard.h"
#include "engine/input/TextCase.h"

namespace Engine {

namespace {

// The first code point of UTF-8 text, or 0 when it is empty or malformed.
char32_t FirstCodePoint(std::string_view text) {
    if (text.empty()) return 0;
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(0);
    // The lead byte tells the sequence length; 0 stands for a byte that cannot start one.
    size_t length = lead < 0x80           ? 1
                    : (lead >> 5) == 0x6  ? 2
                    : (lead >> 4) == 0xE  ? 3
                    : (lead >> 3) == 0x1E ? 4
                                          : 0;
    if (length == 0 || text.size() < length) return 0;
    if (length == 1) return lead;
    // The mask keeps the payload bits of the lead byte. For the bytes C3 A9 the length is 2, the
    // mask 0x1F leaves 3, and the next byte adds 0x29: (3 << 6) | 0x29 = 0xE9.
    char32_t code = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(i) & 0x3F);
    }
    return code;
}

std::vector<std::string_view> Split(std::string_view text) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    // Runs one step past the end so that the last part is pushed too. Empty text therefore gives
    // one empty part, not none.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '/') {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

}  // namespace

ControlPath ControlPath::Parse(std::string_view path) {
    ControlPath result;
    path = TrimSpaces(path);
    if (path.size() < 2 || path.front() != '<') return result;
    size_t close = path.find('>');
    if (close == std::string_view::npos || close == 1) return result;
    result.layout_ = std::string(path.substr(1, close - 1));
    std::string_view rest = path.substr(close + 1);
    if (!rest.empty()) {
        if (rest.front() != '/') return result;
        rest.remove_prefix(1);
        if (rest.substr(0, 2) == "#(") {
            // A character binding, which may itself be a slash: "#(/)".
            if (rest.size() < 4 || rest.back() != ')') return result;
            // Drops the leading "#(" and the closing bracket: "#(/)" has 4 characters, so 1 is
            // taken from position 2.
            result.character_ = FirstCodePoint(rest.substr(2, rest.size() - 3));
            if (result.character_ == 0) return result;
            result.segments_.emplace_back(rest);
        } else {
            for (std::string_view segment : Split(rest)) {
                // Rejects doubled and trailing slashes: "<Gamepad>/" is invalid although
                // "<Gamepad>" is fine.
                if (segment.empty()) return result;
                result.segments_.emplace_back(segment);
            }
        }
    }
    result.valid_ = true;
    return result;
}

void ControlPath::Match(const Device& device, std::vector<int>& controls) const {
    if (!valid_ || !EqualsIgnoreCase(layout_, device.layout())) return;

    if (character_ != 0) {
        if (device.type() != DeviceType::Keyboard) return;
        const auto& keyboard = static_cast<const Keyboard&>(device);
        char32_t wanted = ToLowerAscii(character_);
        for (int i = 0; i < kKeyCount; ++i) {
            char32_t typed = keyboard.CharacterOf(static_cast<Key>(i));
            // The key's number is used directly as the control index. Several keys may type the
            // character, and each of them is added.
            if (typed != 0 && ToLowerAscii(typed) == wanted) controls.push_back(i);
        }
        return;
    }

    for (int i = 0; i < device.ControlCount(); ++i) {
        std::vector<std::string_view> names = Split(device.Control(i).path);
        if (segments_.empty()) {
            // The device itself stands for each of its top-level controls.
            if (names.size() == 1) controls.push_back(i);
            continue;
        }
        // A "*" stands for exactly one level, so the depths must agree.
        if (names.size() != segments_.size()) continue;
        bool match = true;
        for (size_t s = 0; s < names.size() && match; ++s) {
            match = segments_[s] == "*" || EqualsIgnoreCase(segments_[s], names[s]);
        }
        if (match) controls.push_back(i);
    }
}

}  // namespace Engine
