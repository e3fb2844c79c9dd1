#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/UIText.h"

namespace Zentrel {

// Shows the current level number, in the main menu's level select.
class LevelNumber : public Engine::Component {
public:
    static inline Engine::Ref<Engine::UIText> text;

    void Awake() override;
    static void ChangeLevelText(const std::string& targetLevelNumber);
};

}  // namespace Zentrel
