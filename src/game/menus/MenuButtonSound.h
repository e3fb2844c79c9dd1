#pragma once

#include "engine/tween/Ease.h"
#include "game/menus/MenuButton.h"

namespace Zentrel {

// Steps the sound effects through full, low and off (saved as the sound status: 2, 1, 0). Its
// icon has four parts: the speaker (0), a small and a large wave (1, 2) and the mute cross (3).
class MenuButtonSound : public MenuButton {
public:
    void OnDown() override;
    void OnUp() override;

protected:
    void ResetVisual() override;
    void SetVisual(float time) override;

private:
    Engine::RectTransform* Part(size_t i) const;
    // Part i to x, at that uniform scale.
    void Place(size_t i, float x, float scale, float time, Engine::Ease ease);
};

}  // namespace Zentrel
