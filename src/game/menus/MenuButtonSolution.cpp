#include "game/menus/MenuButtonSolution.h"

#include "game/flow/Director.h"
#include "game/flow/LevelManager.h"
#include "game/menus/LayerMenu.h"
#include "game/menus/UIManager.h"
#include "game/services/SolutionReplay.h"

namespace Zentrel {

void MenuButtonSolution::Update() {
    // Up leads to a usable arrow, so that the highlight never sticks here.
    ComponentButton* up = nullptr;
    for (auto& b : above)
        if (b && b->interactable() && !up) up = b.Get();
    LayerMenu* menu = UIManager::instance ? UIManager::instance->menuLayer.Get() : nullptr;
    if (!up && menu && !menu->activeButtons.empty()) up = menu->activeButtons.front().Get();
    navigationButtons[Engine::Vec2{0, 1}] = up;

    const bool usable = Director::gameMode == GameMode::Game &&
                        SolutionReplay::BestSolutionOfPlayed().has_value();
    if (usable == interactable()) return;
    SetInteractable(usable);
    if (usable) isHovering ? HoverButton() : NormalButton();
}

void MenuButtonSolution::DoAction() {
    if (interactable() && SolutionReplay::instance) SolutionReplay::instance->Begin();
}

}  // namespace Zentrel
