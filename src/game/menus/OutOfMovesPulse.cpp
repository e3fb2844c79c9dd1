/*
 * Shows the player that an attempt is stuck. Each frame Update asks AttemptIsOver and, while it
 * holds in the game context, blends the undo and restart buttons between two colours; LateUpdate
 * then sets the board's line from the narrower test OutOfMoves. The tests only read the shared
 * game state, and pulsing_ remembers whether the buttons still have to be given their own colours
 * back.
 */
#include "game/menus/OutOfMovesPulse.h"

#include <cmath>
#include <numbers>

#include "engine/core/Time.h"
#include "engine/render/Image.h"
#include "game/board/Finder.h"
#include "game/flow/Director.h"
#include "game/input/InputContext.h"
#include "game/input/InputPromptText.h"
#include "game/menus/GameButtonReplay.h"
#include "game/menus/GameButtonUndo.h"
#include "game/menus/LayerMenu.h"
#include "game/menus/UIManager.h"
#include "game/presentation/LevelAnimation.h"
#include "game/rules/Character.h"
#include "game/rules/MovementManager.h"
#include "game/state/BoardMessage.h"
#include "game/state/PlayState.h"
#include "game/utils/StringUtils.h"

using Halvek::Utils::StringUtils;

namespace Zentrel {

bool OutOfMovesPulse::AttemptIsOver() {
    if (!Director::instance || !Director::instance->movementManager) return false;
    // The editor, a loading level and a level with both diamonds collected do not count as stuck,
    // even with move at 0.
    if (Director::gameMode == GameMode::SandboxEdit || LevelAnimation::isLevelLoading ||
        PlayState::collectedDiamonds >= 2)
        return false;
    if (Director::instance->movementManager->move <= 0) return true;
    for (auto& c : Finder::allCharacters)
        if (c && !c->IsAlive()) return true;
    return false;
}

bool OutOfMovesPulse::OutOfMoves() {
    // AttemptIsOver must be asked first: it is what makes sure that the Director and its movement
    // manager exist before they are used here.
    if (!AttemptIsOver() || Director::instance->movementManager->move > 0) return false;
    // The last turn may still take an extra move or the second diamond; a character that died
    // stays moving, and then it is not the moves that ran out.
    for (auto& c : Finder::allCharacters)
        if (c && c->moving) return false;
    return true;
}

void OutOfMovesPulse::Settle(ComponentButton* button) {
    if (!button) return;
    if (button->isHovering)
        button->HoverButton();
    else if (button->interactable())
        button->NormalButton();
    else
        button->DisableButton();
}

void OutOfMovesPulse::Breathe(ComponentButton& b, float pulseTime) {
    if (b.isHovering || b.isPressing) return;
    // In real time, so that it breathes alike whatever the game's time scale.
    const float phase = std::fmod(Engine::Time::unscaledTime(), pulseTime) / pulseTime;
    // The cosine turns phases 0, 0.25, 0.5 and 1 into t = 0, 0.5, 1 and 0, so the colour eases out
    // to hoverColor and back without a jump where the phase wraps. pulseTime divides above, so it
    // must be greater than 0.
    const float t = 0.5f - 0.5f * std::cos(phase * 2 * std::numbers::pi_v<float>);
    const Engine::Rgba from = b.normalColor, to = b.hoverColor;
    const Engine::Rgba c{from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
                         from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
    for (auto& v : b.visualObjects)
        if (v)
            if (auto* image = v->gameObject().GetComponent<Engine::Image>()) image->color = c;
}

std::string OutOfMovesPulse::LineNow() const {
    if (line.empty() || !OutOfMoves() || InputContextState::current != InputContext::GameContext)
        return {};
    const std::string undo = InputPromptText::Of("Gameplay/Undo");
    const std::string restart = InputPromptText::Of("Gameplay/Replay");
    // The line with keys needs a prompt for both actions; if either is missing, the plain line is
    // shown instead of one with a gap.
    if (undo.empty() || restart.empty() || keysLine.empty()) return line;
    return StringUtils::Fill(
        StringUtils::Fill(StringUtils::Fill(keysLine, "line", line), "undo", undo), "restart",
        restart);
}

void OutOfMovesPulse::OnDestroy() {
    BoardMessage::Release(kOwner);
}

void OutOfMovesPulse::LateUpdate() {
    BoardMessage::Set(kOwner, LineNow());
}

void OutOfMovesPulse::Update() {
    LayerMenu* menu = UIManager::instance ? UIManager::instance->menuLayer.Get() : nullptr;
    if (!menu) return;
    ComponentButton* buttons[] = {menu->undoButton.Get(), menu->replayButton.Get()};
    const bool pulse = AttemptIsOver() && InputContextState::current == InputContext::GameContext;
    if (!pulse) {
        // The buttons are settled once, in the first frame after the pulse ends; later frames
        // leave their colours alone.
        if (pulsing_)
            for (ComponentButton* b : buttons) Settle(b);
        pulsing_ = false;
        return;
    }
    pulsing_ = true;
    for (ComponentButton* b : buttons)
        if (b) Breathe(*b, pulseTime);
}

}  // namespace Zentrel
