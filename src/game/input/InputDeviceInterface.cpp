/*
 * Shows the button prompts, selection frame and cursor that suit the device in use. The latest
 * settings are kept in current_, so prompts can be filled in again, or attached later, without the
 * caller passing the settings a second time. Until the first ChangeSettings call there is nothing
 * to show, and the prompts are left as they are.
 */
#include "game/input/InputDeviceInterface.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "game/input/InputRouter.h"

namespace Zentrel {

// The picture is set before shown() is read, since the object's visibility follows what the prompt
// shows afterwards: an empty result hides the whole object. A null prompt is skipped, so a scene
// may leave slots unfilled.
void InputDeviceInterface::Apply(InputPrompt* prompt, const std::string& picture) {
    if (!prompt) return;
    prompt->SetPicture(picture);
    prompt->gameObject().SetActive(!prompt->shown().empty());
}

void InputDeviceInterface::ChangeSettings(const InputDeviceSettings& settings,
                                          Engine::SpriteRenderer* selectionFrame) {
    // Must come first, because ApplyCurrentPrompts reads current_ and would otherwise put up the
    // previous device's pictures.
    current_ = settings;
    ApplyCurrentPrompts();
    // The frame is hidden through its alpha, 1 or 0, so its object's active state is untouched.
    if (selectionFrame) selectionFrame->SetAlpha(settings.selectionFrame ? 1.0f : 0.0f);
    Engine::Application::SetCursorVisible(settings.cursor);
}

void InputDeviceInterface::ApplyCurrentPrompts() {
    if (!current_) return;
    const InputDeviceSettings& s = *current_;
    Apply(menuPrompt.Get(), s.menuPrompt);
    Apply(replayPrompt.Get(), s.replayPrompt);
    Apply(undoPrompt.Get(), s.undoPrompt);
    Apply(redoPrompt.Get(), s.redoPrompt);
    Apply(hintPrompt.Get(), s.hintPrompt);
    Apply(subtractHeartPrompt.Get(), s.subtractHeartPrompt);
    Apply(addHeartPrompt.Get(), s.addHeartPrompt);
    Apply(brushPrompt.Get(), s.brushPrompt);
    Apply(eraserPrompt.Get(), s.eraserPrompt);
    Apply(cleanPrompt.Get(), s.cleanPrompt);
    Apply(myLevelsPrompt.Get(), s.myLevelsPrompt);
    Apply(copyCodePrompt.Get(), s.copyCodePrompt);
    Apply(pasteCodePrompt.Get(), s.pasteCodePrompt);
    Apply(editorUndoPrompt.Get(), s.editorUndoPrompt);
    Apply(editorRedoPrompt.Get(), s.editorRedoPrompt);
    Apply(playPausePrompt.Get(), s.playPausePrompt);
    Apply(selectUpPrompt.Get(), s.selectUpPrompt);
    Apply(selectDownPrompt.Get(), s.selectDownPrompt);
}

// Replaces both heart prompts, and null empties a slot. With settings already held the new prompts
// get their pictures at once; otherwise the next ChangeSettings supplies them.
void InputDeviceInterface::SetHeartOperations(InputPromptSprite* subtractPrompt,
                                              InputPromptSprite* addPrompt) {
    subtractHeartPrompt = subtractPrompt;
    addHeartPrompt = addPrompt;
    if (!current_) return;
    Apply(subtractPrompt, current_->subtractHeartPrompt);
    Apply(addPrompt, current_->addHeartPrompt);
}

std::vector<std::pair<const char*, InputPrompt*>> InputDeviceInterface::Prompts() const {
    // The names of the buttons as the headless tokens call them.
    const std::pair<const char*, InputPrompt*> all[] = {
        {"menu", menuPrompt.Get()},
        {"restart", replayPrompt.Get()},
        {"undo", undoPrompt.Get()},
        {"redo", redoPrompt.Get()},
        {"hint", hintPrompt.Get()},
        {"minus", subtractHeartPrompt.Get()},
        {"plus", addHeartPrompt.Get()},
        {"brush", brushPrompt.Get()},
        {"eraser", eraserPrompt.Get()},
        {"clean", cleanPrompt.Get()},
        {"mylevels", myLevelsPrompt.Get()},
        {"copycode", copyCodePrompt.Get()},
        {"pastecode", pasteCodePrompt.Get()},
        {"editorundo", editorUndoPrompt.Get()},
        {"editorredo", editorRedoPrompt.Get()},
        {"playpause", playPausePrompt.Get()},
        {"selectup", selectUpPrompt.Get()},
        {"selectdown", selectDownPrompt.Get()},
    };
    // Empty slots are dropped, so callers get no null pointers but must look entries up by name,
    // not by position.
    std::vector<std::pair<const char*, InputPrompt*>> out;
    for (const auto& entry : all)
        if (entry.second) out.push_back(entry);
    return out;
}

// Asks the scene's router for the current layout; without a router nothing changes.
void InputDeviceInterface::Start() {
    if (auto* router = Engine::Runtime::scene().FindObjectOfType<InputRouter>())
        router->ShowCurrentLayout();
}

}  // namespace Zentrel
