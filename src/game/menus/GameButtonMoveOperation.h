#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/menus/ComponentButton.h"

namespace Zentrel {

class HeartContainer;

// The editor's minus and plus buttons beside the heart row: they empty or fill one heart,
// keeping the budget between 1 and 5.
class GameButtonMoveOperation : public ComponentButton {
public:
    std::vector<Engine::Ref<Engine::SpriteRenderer>> visuals;
    Engine::Ref<HeartContainer> heartContainer;
    Engine::Ref<Engine::Collider2D> operationCollider;
    int operation = 1;  // -1 minus, +1 plus

    void OnEnter() override;
    void OnDown() override;
    void OnUp() override;
    void NormalButton() override { Tint(normalColor); }
    void HoverButton() override { Tint(hoverColor); }
    void DisableButton() override { Tint(disabledColor); }
    // The pointer collider is on exactly when the menu is closed.
    void SetCollider(bool menuOpen);
    void Start() override;
    void OnDestroy() override;

protected:
    void Activate() override {}  // no interactivity or navigation set-up of its own

private:
    void Tint(Engine::Rgba c);
    size_t menuChange_ = 0;
};

}  // namespace Zentrel
