#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/render/UIText.h"
#include "game/menus/MenuButton.h"

namespace Zentrel {

class AreaSettings;

// One line of the settings page: what it sets, its name, and its value; a line of a key shows the
// key and the pad button side by side. Pressing it hands it to the page.
class SettingButton : public MenuButton {
public:
    // "palette", "motion", "scale", "rebind:NAME" or "rebind:reset".
    std::string setting;
    Engine::Ref<AreaSettings> area;
    Engine::Ref<Engine::UIText> label;
    Engine::Ref<Engine::UIText> value;
    Engine::Ref<Engine::UIText> padValue;

    // A line of the player's options (not a key).
    bool IsOption() const { return setting.rfind("rebind:", 0) != 0; }

protected:
    void DoAction() override;
};

}  // namespace Zentrel
