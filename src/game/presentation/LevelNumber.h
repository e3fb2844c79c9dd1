#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/UIText.h"

namespace Zentrel {

// Shows what is being played in the main menu's level select: the number of a shipped level or
// of a pack's, or for a generated level a small word over a number (its difficulty over its
// seed, or the day's level over the day of the month).
class LevelNumber : public Engine::Component {
public:
    static inline Engine::Ref<Engine::UIText> text;
    // The small word over the number; empty on a shipped level.
    static inline Engine::Ref<Engine::UIText> word;
    // The number's size alone and under a word, and the width of one of its characters in ems,
    // by which a number too wide for its slot is made smaller.
    float plainFontSize = 60;
    float wordedFontSize = 48;
    float letterWidth = 0.6f;

    void Awake() override;
    void OnDestroy() override;
    static void ChangeLevelText(const std::string& targetLevelNumber) {
        Show("", targetLevelNumber);
    }
    static void Show(const std::string& wordText, const std::string& number);

private:
    static inline Engine::Ref<LevelNumber> instance_;
};

}  // namespace Zentrel
