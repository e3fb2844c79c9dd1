#pragma once

#include <string>

#include "engine/core/Rgba.h"

namespace Engine {
class GameObject;
class Scene;
}  // namespace Engine

namespace Zentrel {

class ComponentButton;
struct GameContent;

// The builders of the menu's own buttons for its top row: music, sound, grid, full screen, close,
// the community link, the achievements (with its panel), endless play and the day's level. Each
// builds its button with its icon parts in the row; the menu places and sizes it.
class MenuRowButtons {
public:
    struct Look {
        Engine::Rgba normal, hover, disabled;
    };
    using Builder = ComponentButton& (*)(Engine::Scene&, Engine::GameObject& row, const Look&,
                                         const GameContent&);
    // The builder of a button name of the menu's tuning, or nullptr.
    static Builder Find(const std::string& name);
};

}  // namespace Zentrel
