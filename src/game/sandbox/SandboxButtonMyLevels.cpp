/*
 * A press toggles the page found through its static instance, and does nothing without one.
 */
#include "game/sandbox/SandboxButtonMyLevels.h"

#include "game/sandbox/OwnLevelsPage.h"

namespace Zentrel {

void SandboxButtonMyLevels::Act() {
    OwnLevelsPage* page = OwnLevelsPage::instance.Get();
    if (!page) return;
    if (page->IsOpen())
        page->Close();
    else
        page->Open();
}

}  // namespace Zentrel
