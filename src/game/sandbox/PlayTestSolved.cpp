/*
 * Shows that a play-tested level is solved, in a board message and by a pulsing play/pause button.
 * Both follow Solved, read anew each frame, so when the diamond count drops below two the message
 * empties and the button settles.
 */
#include "game/sandbox/PlayTestSolved.h"

#include "game/flow/Director.h"
#include "game/input/InputPromptText.h"
#include "game/menus/OutOfMovesPulse.h"
#include "game/menus/UIManager.h"
#include "game/rules/RedoManager.h"
#include "game/sandbox/LayerSandbox.h"
#include "game/state/BoardMessage.h"
#include "game/state/PlayState.h"
#include "game/utils/StringUtils.h"

using Halvek::Utils::StringUtils;

namespace Zentrel {

namespace {

ComponentButton* PlayPauseButton() {
    LayerSandbox* layer = UIManager::instance ? UIManager::instance->sandboxLayer.Get() : nullptr;
    return layer ? layer->PlayPauseButton() : nullptr;
}

}  // namespace

bool PlayTestSolved::Solved() {
    return Director::gameMode == GameMode::SandboxPlay && PlayState::collectedDiamonds >= 2;
}

std::string PlayTestSolved::LineNow() const {
    if (!Solved() || solvedText.empty()) return {};
    const RedoManager* redo = Director::instance ? Director::instance->redoManager.Get() : nullptr;
    const std::size_t turns = redo ? redo->turns.size() : 0;
    // One turn uses its own text if there is one; otherwise the count is filled in, so 12 turns
    // can give "Solved in 12 moves".
    const std::string line = turns == 1 && !solvedOneText.empty()
                                 ? solvedOneText
                                 : StringUtils::Fill(solvedText, "n", std::to_string(turns));
    const std::string key = InputPromptText::Of("Sandbox/PlayPause");
    // No prompt for the action means the wording without a key.
    const std::string& back = key.empty() ? backText : backKeysText;
    if (back.empty()) return line;
    return StringUtils::Fill(StringUtils::Fill(back, "line", line), "key", key);
}

void PlayTestSolved::LateUpdate() {
    BoardMessage::Set(kOwner, LineNow());
}

void PlayTestSolved::OnDestroy() {
    // No LateUpdate follows to empty the line, so it is given up here.
    BoardMessage::Release(kOwner);
}

void PlayTestSolved::Update() {
    ComponentButton* button = PlayPauseButton();
    if (!button) return;
    if (!Solved()) {
        // Settles the button once, on the frame the solve ends, and leaves it alone afterwards.
        if (pulsing_) OutOfMovesPulse::Settle(button);
        pulsing_ = false;
        return;
    }
    pulsing_ = true;
    OutOfMovesPulse::Breathe(*button, pulseTime);
}

}  // namespace Zentrel
