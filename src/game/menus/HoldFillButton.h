#pragma once

#include <memory>
#include <optional>

#include "engine/render/Material.h"
#include "engine/tween/Tween.h"
#include "game/menus/ComponentButton.h"
#include "game/state/GameMode.h"

namespace Zentrel {

struct AudioSourceSettings;

// A button that acts only when it was held for fillTime and then let go: its ring fills while it
// is held and drains when it is let go, with a sound for the hold. Restart and the editor's clean
// are both this button.
//
// The start of a hold belongs to one press: the release that follows it takes it, whether that
// release acts or is refused (a menu moving, a level loading). A release whose press was refused
// therefore finds no start and never acts on an old one.
class HoldFillButton : public ComponentButton {
public:
    static constexpr float kIdle = -10.0f;

    const AudioSourceSettings* interactHoldSFX = nullptr;
    float fillTime = 1.0f;
    std::shared_ptr<Engine::Material> cleanMaterial;
    Engine::TweenPtr fillTween;
    // The game time of the press being held; kIdle when none is.
    float cleanStartTime = kIdle;
    // The game mode read at that press.
    GameMode gameMode = GameMode::Game;
    // The channel of the hold sound, -1 when none.
    int holdPlayedIndex = -1;

    // Fills the ring (1, over fillTime) or drains it (0, in 0.1 s).
    void FillMaterial(float value);
    // The press ends without acting (its release came while the button rests): the ring drains,
    // the hold sound stops and the press is forgotten.
    virtual void CancelHold();

protected:
    // An accepted press: the hold starts now; with `fill` the ring fills and the hold sound plays.
    void StartHold(bool fill);
    // The seconds of game time the press has been held, or none when no press was accepted; the
    // start is forgotten either way.
    std::optional<float> TakeHold();
    // Fades the hold sound out.
    void StopHoldSound();
};

}  // namespace Zentrel
