#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Rgba.h"

namespace Engine {
class TextMesh;
}

namespace Zentrel {

// One line over the board for what the player must be told and would otherwise miss: the attempt
// is out of moves, a level was solved while play-testing, a save failed, another game uses the
// same data folder. A passing line shows for a few seconds of real time in front of the held ones;
// a held line stays until its owner lets it go, and the newest held line is the one shown, but for
// a held error, which is shown first for showTime after it was raised.
// The lines are class-wide, so a line raised before the board exists (a save that failed at start)
// is shown once it does.
class BoardMessage : public Engine::Component {
public:
    static inline Engine::Ref<BoardMessage> instance;

    Engine::Ref<Engine::TextMesh> text;
    Engine::Rgba color{1, 1, 1, 1};
    Engine::Rgba errorColor{1, 0.5f, 0.5f, 1};
    static inline float showTime = 5;

    // Shows a passing line for showTime seconds of real time; error lines take the error colour.
    static void Show(const std::string& line, bool error = false);
    // Holds a line under an owner's name until Release(owner); holding again replaces its line.
    static void Hold(const std::string& owner, const std::string& line, bool error = false);
    static void Release(const std::string& owner);
    // For an owner whose line follows a state each frame: an empty line releases it, and a line
    // is held again only when it changed (holding again puts it in front of a newer line).
    static void Set(const std::string& owner, const std::string& line);
    // The line shown now, or none.
    static std::optional<std::string> Shown();
    // Forgets every line (a new headless game starts with none).
    static void Clear();

    void OnEnable() override { instance = this; }
    void OnDestroy() override {
        if (instance.Get() == this) instance = nullptr;
    }
    void Update() override;

private:
    struct Line {
        std::string owner;  // empty for a passing line
        std::string text;
        bool error = false;
        float shownAt = 0;
    };
    static const Line* Current();
    static inline std::optional<Line> passing_;
    static inline std::vector<Line> held_;
};

}  // namespace Zentrel
