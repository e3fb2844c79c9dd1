/*
 * Shows one line at a time: Show stores it with the current real time, and Update clears it after
 * showTime. A newer line replaces the old one and starts the time again.
 */
#include "game/sandbox/EditorMessage.h"

#include "engine/core/Time.h"
#include "engine/render/TextMesh.h"
#include "game/state/PlayState.h"

namespace Zentrel {

void EditorMessage::Show(const std::string& line, bool error) {
    EditorMessage* self = instance.Get();
    if (!self) return;
    // Stored before the text mesh is checked, so Shown reports the line even without a mesh.
    self->shown_ = line;
    self->shownAt_ = Engine::Time::realtimeSinceStartup();
    if (!self->text) return;
    self->text->text = line;
    self->text->color = error ? self->errorColor : self->color;
    self->text->SetEnabled(true);
}

std::optional<std::string> EditorMessage::Shown() {
    return instance ? instance->shown_ : std::nullopt;
}

void EditorMessage::Update() {
    if (!shown_) return;
    // Gone after its time, and at once outside the editor.
    if (PlayState::mode != GameMode::Game &&
        Engine::Time::realtimeSinceStartup() - shownAt_ < showTime)
        return;
    shown_.reset();
    if (text) text->SetEnabled(false);
}

}  // namespace Zentrel
