#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/TextMesh.h"

namespace Zentrel {

// Shows the current level number.
class LevelNumber : public Engine::Component {
public:
    static inline Engine::Ref<Engine::TextMesh> text;

    void Awake() override;
    static void ChangeLevelText(const std::string& targetLevelNumber);
};

}  // namespace Zentrel
