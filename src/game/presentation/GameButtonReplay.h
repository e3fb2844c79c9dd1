#pragma once

#include <memory>

#include "engine/render/Material.h"
#include "engine/tween/Tween.h"
#include "game/flow/GameMode.h"
#include "game/menus/ComponentButton.h"

namespace Zentrel {

// Restart: held for the fill time, then released over the button, it restarts the level with a
// spin of the button.
class GameButtonReplay : public ComponentButton {
public:
    const AudioSourceSettings* interactHoldSFX = nullptr;
    float fillTime = 1.0f;
    std::shared_ptr<Engine::Material> cleanMaterial;
    Engine::TweenPtr fillTween;
    float cleanStartTime = -10.0f;
    GameMode gameMode = GameMode::Game;
    bool isRestarted = false;
    int holdPlayedIndex = -1;

    void OnDown() override;
    void OnUp() override;
    void FillMaterial(float value);
    void ResetTransform();
    void RestartLevel(int targetRotation);
};

}  // namespace Zentrel
