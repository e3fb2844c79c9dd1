#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Rgba.h"
#include "engine/render/Image.h"
#include "engine/routine/Routine.h"
#include "game/menus/ComponentButton.h"

namespace Zentrel {

// The last of the editor's side buttons: switches between editing and play-testing. A level is
// play-tested only with a character and a diamond on each side.
class SandboxButtonPlayPause : public ComponentButton {
public:
    Engine::Rgba playHoverColor{0, 1, 0, 1};
    Engine::Rgba pauseHoverColor{1, 0, 0, 1};
    Engine::Ref<Engine::Image> image;
    std::string playSprite;
    std::string pauseSprite;

    void OnEnter() override;
    void OnExit() override;
    void OnDown() override;
    void OnUp() override;
    // Offers play again: the play icon and colour.
    void ResetButton() override;

    Engine::Routine PlayAction();
    Engine::Routine PauseAction();

private:
    void ShowIcon(const std::string& sprite, Engine::Rgba hover);
};

}  // namespace Zentrel
