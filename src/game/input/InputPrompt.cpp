/*
 * Resolves a prompt's picture name into what is drawn and hands it to the subclass through
 * ShowPicture. Key references are resolved again on every LateUpdate, so a changed binding shows
 * up without a new SetPicture call.
 */
#include "game/input/InputPrompt.h"

#include "engine/input/InputSystem.h"
#include "game/input/InputManager.h"
#include "game/input/InputUtils.h"

namespace Zentrel {

void InputPrompt::SetPicture(const std::string& picture) {
    picture_ = picture;
    shown_ = Resolve();
    ShowPicture(shown_);
}

void InputPrompt::LateUpdate() {
    // The binding may have changed since: read it again, it is a handful of strings.
    if (InputPromptPicture::IsKeyReference(picture_)) Refresh();
}

void InputPrompt::Refresh() {
    InputPromptPicture now = Resolve();
    // Redraws only on a real change, since this runs every frame for key references.
    if (now == shown_) return;
    shown_ = std::move(now);
    ShowPicture(shown_);
}

InputPromptPicture InputPrompt::Resolve() const {
    static const InputPromptPicture::KeyCaps kPlainCaps;
    Engine::InputSystem* system = InputUtils::inputSystem();
    return InputPromptPicture::Resolve(
        picture_, keyCaps ? *keyCaps : kPlainCaps,
        InputManager::controls ? &InputManager::controls->asset() : nullptr,
        system ? &system->keyboard() : nullptr);
}

}  // namespace Zentrel
