/*
 * Keeps a prompt's picture in step with what it was resolved from. SetPicture resolves and shows
 * at once; after that LateUpdate checks key references each frame and resolves again only when the
 * sources differ. Plain sprite names depend on no binding and are left alone.
 */
#include "game/input/InputPrompt.h"

#include "engine/input/InputAction.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Keyboard.h"
#include "game/input/InputState.h"
#include "game/input/InputUtils.h"

namespace Zentrel {

InputPrompt::Sources InputPrompt::SourcesNow(const InputPromptPicture::KeyCaps* caps) {
    Engine::InputSystem* system = InputUtils::inputSystem();
    return {Engine::InputAction::bindingsRevision(), Engine::Keyboard::layoutRevision(), caps,
            InputState::controls ? &InputState::controls->asset() : nullptr,
            system ? &system->keyboard() : nullptr};
}

void InputPrompt::SetPicture(const std::string& picture) {
    picture_ = picture;
    resolvedFrom_ = SourcesNow(keyCaps);
    shown_ = Resolve();
    ShowPicture(shown_);
}

void InputPrompt::LateUpdate() {
    // The binding may have changed since.
    if (InputPromptPicture::IsKeyReference(picture_)) Refresh();
}

void InputPrompt::Refresh() {
    const Sources now = SourcesNow(keyCaps);
    if (now == resolvedFrom_) return;
    // Stored before the pictures are compared, so a change that leaves this label as it was, such
    // as another action's rebinding, costs one resolve and not one per frame.
    resolvedFrom_ = now;
    InputPromptPicture picture = Resolve();
    if (picture == shown_) return;
    shown_ = std::move(picture);
    ShowPicture(shown_);
}

InputPromptPicture InputPrompt::Resolve() const {
    static const InputPromptPicture::KeyCaps kPlainCaps;
    Engine::InputSystem* system = InputUtils::inputSystem();
    return InputPromptPicture::Resolve(
        picture_, keyCaps ? *keyCaps : kPlainCaps,
        InputState::controls ? &InputState::controls->asset() : nullptr,
        system ? &system->keyboard() : nullptr);
}

}  // namespace Zentrel
