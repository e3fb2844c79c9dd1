#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "game/input/InputDeviceSettings.h"
#include "game/input/InputPromptImage.h"
#include "game/input/InputPromptSprite.h"

namespace Zentrel {

// Shows what the device in use needs: the prompt pictures beside the buttons, the editor's
// selection frame and the system's pointer. The router hands it the device's record whenever the
// player takes up another kind of device.
class InputDeviceInterface : public Engine::Component {
public:
    // The persistent UI's prompts; one left unset is skipped.
    Engine::Ref<InputPromptImage> menuPrompt;
    Engine::Ref<InputPromptImage> replayPrompt;
    Engine::Ref<InputPromptImage> undoPrompt;
    Engine::Ref<InputPromptImage> redoPrompt;
    Engine::Ref<InputPromptImage> hintPrompt;
    Engine::Ref<InputPromptImage> brushPrompt;
    Engine::Ref<InputPromptImage> eraserPrompt;
    Engine::Ref<InputPromptImage> cleanPrompt;
    Engine::Ref<InputPromptImage> myLevelsPrompt;
    Engine::Ref<InputPromptImage> copyCodePrompt;
    Engine::Ref<InputPromptImage> pasteCodePrompt;
    Engine::Ref<InputPromptImage> editorUndoPrompt;
    Engine::Ref<InputPromptImage> editorRedoPrompt;
    Engine::Ref<InputPromptImage> playPausePrompt;
    Engine::Ref<InputPromptImage> selectUpPrompt;
    Engine::Ref<InputPromptImage> selectDownPrompt;
    // The heart container's, which belong to the game scene: the director hands them over.
    Engine::Ref<InputPromptSprite> subtractHeartPrompt;
    Engine::Ref<InputPromptSprite> addHeartPrompt;

    // Applies a device's record: each prompt shows the record's picture and is active exactly
    // when there is one; the frame (its sprite renderer, may be null) shows at once or not at all;
    // the system pointer shows or hides.
    void ChangeSettings(const InputDeviceSettings& settings,
                        Engine::SpriteRenderer* selectionFrame);
    // Shows the record applied last on every prompt again, those that joined since included.
    void ApplyCurrentPrompts();
    // Takes the heart prompts of the level now built; they show the record in force at once.
    void SetHeartOperations(InputPromptSprite* subtractPrompt, InputPromptSprite* addPrompt);

    // The record applied last, if any.
    const InputDeviceSettings* current() const { return current_ ? &*current_ : nullptr; }
    // Every prompt it switches that exists, by the name of its button.
    std::vector<std::pair<const char*, InputPrompt*>> Prompts() const;

    // The UI comes after the router has chosen a device: show that device's prompts from the
    // first frame.
    void Start() override;

private:
    static void Apply(InputPrompt* prompt, const std::string& picture);

    std::optional<InputDeviceSettings> current_;
};

}  // namespace Zentrel
