#pragma once

#include "engine/core/Ref.h"
#include "game/menus/ComponentButton.h"

namespace Zentrel {

class OwnLevelsPage;

// A button of the "My levels" page: open, play or delete the level of a row, or close the page,
// or show the older or newer levels; choose a row's level for a pack, or make the pack.
class SandboxButtonOwnLevel : public ComponentButton {
public:
    enum class Action { Open, Play, Delete, Close, Older, Newer, Pick, MakePack };

    Engine::Ref<OwnLevelsPage> page;
    Action action = Action::Close;
    int row = 0;

    void OnDown() override;
    void OnUp() override;
    // The page keeps the lit button, for keys and pads to go on from.
    void OnSelect() override;
    void OnDeselect() override;
};

}  // namespace Zentrel
