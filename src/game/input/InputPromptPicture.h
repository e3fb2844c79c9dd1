#pragma once

#include <map>
#include <string>
#include <string_view>

namespace Engine {
class InputActionAsset;
class Keyboard;
}  // namespace Engine

namespace Zentrel {

// What a prompt shows: a sprite of the art set and, over a key cap, the key's own label. The
// device records name pictures in two ways: a sprite's name ("prompt_pad_north"), or a key cap
// for an action, "key:Map/Action" (a composite's part as "key:Map/Action/part"), which shows the
// key the action's keyboard binding has now, its override included.
struct InputPromptPicture {
    std::string sprite;  // empty: no picture
    std::string label;

    bool empty() const { return sprite.empty(); }
    bool operator==(const InputPromptPicture&) const = default;

    // How key caps are drawn: the cap for one character, the wide cap for a word, and the words
    // for keys that type nothing ("escape" -> "Esc").
    struct KeyCaps {
        std::string cap = "prompt_key";
        std::string wideCap = "prompt_key_wide";
        std::map<std::string, std::string> labels;
    };

    static bool IsKeyReference(std::string_view picture) { return picture.starts_with("key:"); }
    // The picture a record's text stands for. A key reference to an action the asset lacks, or to
    // one without a keyboard binding, is no picture.
    static InputPromptPicture Resolve(std::string_view picture, const KeyCaps& caps,
                                      const Engine::InputActionAsset* asset,
                                      const Engine::Keyboard* keyboard);
    // The label printed on the key a keyboard path names: "<Keyboard>/#(r)" -> "R",
    // "<Keyboard>/escape" -> "Esc", a key by position -> what it types on the current layout.
    static std::string KeyLabel(std::string_view path, const KeyCaps& caps,
                                const Engine::Keyboard* keyboard);
};

}  // namespace Zentrel
