#pragma once

#include <map>
#include <string>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/render/Image.h"
#include "engine/routine/Routine.h"
#include "game/menus/MenuButton.h"
#include "game/state/GameMode.h"

namespace Zentrel {

// The main menu's editor toggle: from the game's own levels into the editor and back. Its icon
// names the mode it leads to next.
class MenuButtonSandbox : public MenuButton {
public:
    Engine::Ref<Engine::Image> buttonIcon;
    std::string editorIcon;
    std::string gameIcon;
    // Current mode -> (next mode, icon shown after the switch).
    std::map<GameMode, std::pair<GameMode, std::string>> toggleMapping;

    void Awake() override { BuildMapping(); }
    // A run that starts in the editor shows the way back to the game from the first frame.
    void Start() override;
    // Builds toggleMapping from the two icons.
    void BuildMapping();

    // The switch itself: the next mode, the main menu closed (which opens the editor's menu when
    // the editor is next), the play/pause button reset, the scene set up again.
    void Toggle();
    Engine::Routine ChangeSprite(std::string icon);

protected:
    void DoAction() override { Toggle(); }
};

}  // namespace Zentrel
