#include "game/menus/MenuButtonPack.h"

#include "game/menus/PacksPage.h"
#include "game/state/PlayState.h"

namespace Zentrel {

void MenuButtonPack::Update() {
    if (action != Action::OpenPage) return;
    // The packs are played in the game, not in the editor.
    const bool usable = PlayState::mode == GameMode::Game;
    if (usable != interactable()) SetInteractable(usable);
    ComponentButton* down = beside && beside->interactable() ? beside.Get() : this;
    for (auto& arrow : above)
        if (arrow) arrow->navigationButtons[Engine::Vec2{0, -1}] = down;
}

void MenuButtonPack::DoAction() {
    if (interactable() && page) page->Act(action, row);
}

}  // namespace Zentrel
