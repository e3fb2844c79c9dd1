/*
 * Turns pointer events on a piece panel entry into a selection, and tells the draw tool what that
 * entry stands for. A release over the entry runs OnSelect, which records it in LayerSandbox;
 * SandboxManager later asks the selected entry for its template and type. The normal, disabled and
 * hover looks differ only in what they pass to ShowHover.
 */
#include "game/sandbox/SandboxButtonEntity.h"

#include "engine/render/Image.h"
#include "game/board/LevelEditorFactory.h"
#include "game/menus/UIManager.h"
#include "game/sandbox/GridLines.h"
#include "game/sandbox/LayerSandbox.h"
#include "game/sandbox/SandboxManager.h"
#include "game/state/PlayState.h"

namespace Zentrel {

void SandboxButtonEntity::OnEnter() {
    isHovering = true;
    if (interactable()) HoverButton();  // hovering highlights, it does not select
}

void SandboxButtonEntity::OnExit() {
    isHovering = false;
    if (!UIManager::isMenuMoving) PopButton(1);
    // The selected entry keeps its highlight when the pointer leaves.
    if (LayerSandbox::selectedButton().Get() == this) return;
    if (interactable())
        NormalButton();
    else
        DisableButton();
}

void SandboxButtonEntity::OnDown() {
    ComponentButton::OnDown();
    if (!UIManager::isMenuMoving && interactable()) PopButton(0.9f);
}

void SandboxButtonEntity::OnUp() {
    ComponentButton::OnUp();
    // isHovering is false after a drag off the entry, so letting go elsewhere selects nothing.
    if (UIManager::isMenuMoving || !isHovering) return;
    PopButton(1);
    OnSelect();
    PlayInteractSFX();
}

void SandboxButtonEntity::OnSelect() {
    ComponentButton::OnSelect();
    LayerSandbox::SetSelectedButton(this);
    // The board shades where this piece may not be drawn.
    if (PlayState::mode == GameMode::SandboxEdit && GridLines::instance)
        GridLines::instance->ShowCantPlace(willPlaceOut);
}

const Engine::Template* SandboxButtonEntity::GetEntity() {
    if (modeChanger) {
        // Each call flips the flag, so ask once per intended toggle. SetSprite comes after the
        // flip because it reads the new state.
        SandboxManager::SetReversed(!SandboxManager::reversed());
        SetSprite();
        return nullptr;
    }
    return pieceTemplate;
}

std::optional<std::type_index> SandboxButtonEntity::GetEntityType() const {
    if (modeChanger) return std::nullopt;
    return LevelEditorFactory::TypeByName(typeName);
}

void SandboxButtonEntity::SetSprite() {
    if (visualObjects.empty() || !visualObjects.front()) return;
    if (auto* image = visualObjects.front()->gameObject().GetComponent<Engine::Image>())
        image->sprite = SandboxManager::reversed() ? modeOnSprite : modeOffSprite;
}

void SandboxButtonEntity::ShowHover(bool on) {
    if (!hoverObject) return;
    hoverObject->SetActive(on);
    if (auto* image = hoverObject->GetComponent<Engine::Image>()) image->color = hoverColor;
}

}  // namespace Zentrel
