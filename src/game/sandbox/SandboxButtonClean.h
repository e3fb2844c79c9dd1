#pragma once

#include <memory>

#include "engine/render/Material.h"
#include "engine/tween/Tween.h"
#include "game/flow/GameMode.h"
#include "game/menus/ComponentButton.h"

namespace Zentrel {

struct AudioSourceSettings;

// The editor's third side button: held for fillTime it empties the board. Its ring fills while
// it is held and drains when it is let go.
class SandboxButtonClean : public ComponentButton {
public:
    static constexpr float kIdle = -10.0f;

    const AudioSourceSettings* interactHoldSFX = nullptr;
    float fillTime = 1.0f;
    std::shared_ptr<Engine::Material> cleanMaterial;
    Engine::TweenPtr fillTween;
    float cleanStartTime = kIdle;
    GameMode gameMode = GameMode::Game;
    int holdPlayedIndex = -1;

    void OnDown() override;
    void OnUp() override;
    void FillMaterial(float value);
};

}  // namespace Zentrel
