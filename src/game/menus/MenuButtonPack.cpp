#include "game/menus/MenuButtonPack.h"

#include "game/menus/PacksPage.h"

namespace Zentrel {

void MenuButtonPack::DoAction() {
    if (interactable() && page) page->Act(action, row);
}

}  // namespace Zentrel
