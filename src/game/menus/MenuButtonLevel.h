#pragma once

#include "engine/tween/Tween.h"
#include "game/menus/MenuButton.h"

namespace Zentrel {

// An arrow of the level select: previous (-1) or next (+1). It acts on the press and, held,
// keeps stepping, faster and faster. Which arrows are usable follows the current level, the
// furthest level reached and whether every puzzle has been finished.
class MenuButtonLevel : public MenuButton {
public:
    static constexpr int kLevelCount = 90;
    static constexpr float kFirstInterval = 0.2f;
    static constexpr float kShortestInterval = 0.1f;
    static constexpr float kShrink = 0.9f;

    int levelButtonTarget = 1;
    Engine::TweenPtr holdTween;

    // Sets whether the arrow is usable at level `currentLevelIndex`.
    void Init(int currentLevelIndex);
    // Moves the saved current level by `step` and loads that level in place.
    void ActivateButton(int step);

    void OnDown() override;
    void OnUp() override;
    void OnDestroy() override;

protected:
    void DoAction() override;

private:
    void HoldAction(float interval);
    bool Held() const { return isPressing && isHovering && interactable(); }
    void StopHold();
};

}  // namespace Zentrel
