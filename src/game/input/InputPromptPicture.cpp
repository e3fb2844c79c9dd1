/*
 * Turns the picture text of a device record into a sprite name and a label. Plain text is the
 * sprite name itself. For a key reference, Resolve finds the action and its first fitting keyboard
 * binding, KeyLabel words that binding's path, and the label's length picks the narrow or the wide
 * cap. An empty result means that there is nothing to show.
 */
#include "game/input/InputPromptPicture.h"

#include "engine/input/InputAction.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/Key.h"
#include "engine/input/Keyboard.h"
#include "engine/input/TextCase.h"

namespace Zentrel {

namespace {

// Encodes one code point in one to four bytes: "Ä", 0xC4, becomes 0xC0 | 3 = 0xC3 and 0x80 | 4 =
// 0x84.
std::string Utf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// Key caps print letters in capitals: the Latin letters and those of Latin-1 that a layout puts
// on a key of their own.
char32_t Upper(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - U'a' + U'A';
    // Capitals lie 0x20 lower, so 0xE4 "ä" gives 0xC4 "Ä". 0xF7 is the division sign and has no
    // capital; 0xFF is left out because its capital is not in Latin-1.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
    return c;
}

// Changes ASCII letters only; the bytes of a multi-byte character are all 0x80 or above and pass
// through intact.
std::string Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// Counts characters, not bytes: "Ä" is one character and fits the narrow cap.
size_t Characters(std::string_view text) {
    size_t n = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

std::string InputPromptPicture::KeyLabel(std::string_view path, const KeyCaps& caps,
                                         const Engine::Keyboard* keyboard) {
    const size_t slash = path.find('/');
    // Only the first slash separates device from control, so a slash typed as the character in
    // "#(/)" survives. For "<Keyboard>/#(r)" the control is "#(r)", and the two characters before
    // and one after are cut to leave "r".
    std::string_view control = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // By the character the key types: the character is the label.
    if (control.size() > 3 && control.starts_with("#(") && control.ends_with(")"))
        return Upper(std::string(control.substr(2, control.size() - 3)));
    for (const auto& [name, label] : caps.labels)
        if (Engine::EqualsIgnoreCase(name, control)) return label;
    // By position: what the key types on the player's layout, which is what its cap shows.
    if (std::optional<Engine::Key> key = Engine::KeyFromName(control)) {
        // Without a keyboard the US layout stands in.
        const char32_t typed =
            keyboard ? keyboard->CharacterOf(*key) : Engine::KeyUsCharacter(*key);
        // Space and control characters have no visible label, so such keys fall through to their
        // name in capitals.
        if (typed > U' ') return Utf8(Upper(typed));
    }
    return Upper(std::string(control));
}

InputPromptPicture InputPromptPicture::Resolve(std::string_view picture, const KeyCaps& caps,
                                               const Engine::InputActionAsset* asset,
                                               const Engine::Keyboard* keyboard) {
    if (!IsKeyReference(picture)) return {std::string(picture), ""};
    // "key:Map/Action" or "key:Map/Action/part".
    std::string_view reference = picture.substr(4);
    std::string_view part;
    const size_t first = reference.find('/');
    // "key:Game/Move/up" splits into the action "Game/Move" and the part "up"; without a second
    // slash the part stays empty and matches any binding.
    const size_t second = first == std::string_view::npos ? first : reference.find('/', first + 1);
    if (second != std::string_view::npos) {
        part = reference.substr(second + 1);
        reference = reference.substr(0, second);
    }
    const Engine::InputAction* action = asset ? asset->FindAction(reference) : nullptr;
    if (!action) return {};
    for (const Engine::InputBinding& binding : action->bindings()) {
        // A composite entry only groups its parts and names no key itself.
        if (binding.isComposite || !binding.HasGroup("Keyboard")) continue;
        if (!part.empty() && !Engine::EqualsIgnoreCase(binding.name, part)) continue;
        std::string label = KeyLabel(binding.effectivePath(), caps, keyboard);
        // The first match decides, even when it has no label: later bindings are not tried.
        if (label.empty()) return {};
        // Braced initialisers run left to right, so the label is measured before it is moved from.
        return {Characters(label) > 1 ? caps.wideCap : caps.cap, std::move(label)};
    }
    return {};
}

}  // namespace Zentrel
