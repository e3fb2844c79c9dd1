#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Rgba.h"

namespace Engine {
class TextMesh;
}

namespace Zentrel {

// A short line under the board that says what the editor's share buttons and the "My levels"
// page just did ("Share code copied", why a pasted code cannot be opened), for a few seconds of
// real time.
class EditorMessage : public Engine::Component {
public:
    static inline Engine::Ref<EditorMessage> instance;

    Engine::Ref<Engine::TextMesh> text;
    Engine::Rgba color{1, 1, 1, 1};
    Engine::Rgba errorColor{1, 0.5f, 0.5f, 1};
    float showTime = 4;

    // Shows a line in place of the one shown; error lines take the error colour.
    static void Show(const std::string& line, bool error = false);
    // The line shown now, or none.
    static std::optional<std::string> Shown();

    void OnEnable() override { instance = this; }
    void OnDestroy() override {
        if (instance.Get() == this) instance = nullptr;
    }
    void Update() override;

private:
    std::optional<std::string> shown_;
    float shownAt_ = 0;
};

}  // namespace Zentrel
