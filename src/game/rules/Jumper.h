#pragma once

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "game/board/IRotatable.h"
#include "game/rules/Transporter.h"

namespace Zentrel {

class WallInteractable;

// Stands on the back border of its cell; a character whose slide ends on it is compressed for a
// moment and launched the way the jumper faces. Resting against a wall lock, it vanishes while the
// lock is open.
class Jumper : public Transporter, public IRotatable {
public:
    float chargeTime = 0.18f;
    Engine::Ease chargeEase = Engine::Ease::OutQuad;
    float releaseTime = 0.2f;
    Engine::Ease releaseEase = Engine::Ease::OutBack;
    Engine::TweenPtr sequence;
    Engine::Ref<WallInteractable> connectedWallInteractable;

    void Init(Engine::Vec2 position) override;
    void Transport(Character& character) override;
    void ResetTransporter() override;
    void EnableTransporter() override;
    void DisableTransporter() override;
    void DestroyObject() override;
    void ResetConnectedWall();
    bool IsEnabled() const { return enabled_; }

private:
    bool enabled_ = true;
};

}  // namespace Zentrel
