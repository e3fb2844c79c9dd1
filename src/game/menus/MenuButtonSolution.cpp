/*
 * Each update picks the button that up leads to, drops a question asked for another level and sets
 * whether the button is usable. A press first tries SolutionReplay's Begin; only when that returns
 * false does it turn to the designer's solution, which takes two presses. The open question is
 * static state, shared by all instances, so StopAsking needs no button.
 */
#include "game/menus/MenuButtonSolution.h"

#include "game/menus/LayerMenu.h"
#include "game/menus/UIManager.h"
#include "game/services/SolutionReplay.h"
#include "game/state/BoardMessage.h"
#include "game/state/PlayState.h"

namespace Zentrel {

namespace {
constexpr const char* kAskOwner = "designer's solution";
}  // namespace

void MenuButtonSolution::Update() {
    // Up leads to a usable arrow, so that the highlight never sticks here.
    ComponentButton* up = nullptr;
    for (auto& b : above)
        if (b && b->interactable() && !up) up = b.Get();
    LayerMenu* menu = UIManager::instance ? UIManager::instance->menuLayer.Get() : nullptr;
    if (!up && menu && !menu->activeButtons.empty()) up = menu->activeButtons.front().Get();
    navigationButtons[Engine::Vec2{0, 1}] = up;

    // The question goes with the level it was asked for.
    if (asking_ && askedLevel_ != PlayState::levelIndex) StopAsking();
    const bool usable =
        PlayState::mode == GameMode::Game && (SolutionReplay::BestSolutionOfPlayed().has_value() ||
                                              SolutionReplay::DesignersSolution().has_value());
    // Goes on only when the usability changes, so the colours aren't set again on every update.
    if (usable == interactable()) return;
    SetInteractable(usable);
    if (usable) isHovering ? HoverButton() : NormalButton();
}

void MenuButtonSolution::DoAction() {
    if (!interactable() || !SolutionReplay::instance) return;
    if (SolutionReplay::instance->Begin()) return;
    if (!SolutionReplay::DesignersSolution()) return;
    if (!asking_) {
        asking_ = true;
        askedLevel_ = PlayState::levelIndex;
        BoardMessage::Hold(kAskOwner, question);
        return;
    }
    // Second press: the question is released before the playback begins, and a later press would
    // ask again.
    StopAsking();
    SolutionReplay::instance->BeginDesigners();
}

void MenuButtonSolution::StopAsking() {
    if (!asking_) return;
    asking_ = false;
    BoardMessage::Release(kAskOwner);
}

}  // namespace Zentrel
