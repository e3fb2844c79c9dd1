#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "game/input/InputPromptPicture.h"

namespace Zentrel {

// A small picture of the key or pad button that triggers something, shown beside it. The kinds of
// prompt (in the UI, in the world) fade their own picture.
class InputPrompt : public Engine::Component {
public:
    // How key caps look and what they print; the shipped look when unset. Not owned.
    const InputPromptPicture::KeyCaps* keyCaps = nullptr;

    // Fades the picture in (true) or out (false); the object stays active.
    virtual void ChangePromptVisibility(bool showPrompt) = 0;
    // Whether the player sees it: active, with a picture, neither faded out nor scaled away.
    virtual bool IsOnScreen() const = 0;

    // Shows what a device record names (see InputPromptPicture); empty for none. A key cap keeps
    // showing the key its action is bound to, also after the binding changes.
    void SetPicture(const std::string& picture);
    const std::string& picture() const { return picture_; }
    // What it shows now.
    const InputPromptPicture& shown() const { return shown_; }

    void LateUpdate() override;

protected:
    virtual void ShowPicture(const InputPromptPicture& picture) = 0;

private:
    // What a key cap's label is worked out from; the label is worked out again only when it
    // changes (a binding, the layout, the key caps, the asset), not every frame.
    struct Sources {
        std::uint64_t bindings = 0, layout = 0;
        const void* caps = nullptr;
        const void* asset = nullptr;
        const void* keyboard = nullptr;
        bool operator==(const Sources&) const = default;
    };
    static Sources SourcesNow(const InputPromptPicture::KeyCaps* caps);

    void Refresh();
    InputPromptPicture Resolve() const;

    std::string picture_;
    InputPromptPicture shown_;
    Sources resolvedFrom_;
};

}  // namespace Zentrel
