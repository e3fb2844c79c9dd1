#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Image.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Ease.h"
#include "game/menus/MenuButton.h"

namespace Zentrel {

// Steps the music through full, low and off (saved as the music status: 2, 1, 0). Its icon has
// five parts: two notes (0, 1), the beam between them (2) and the strike-through bar of the off
// state, an outline (3, which keeps its authored colour) and the bar itself (4). A music left off
// for 2 s of real time earns an achievement.
class MenuButtonMusic : public MenuButton {
public:
    Engine::Ref<Engine::Image> menuButton;

    static constexpr float kMusicOffCheck = 2.0f;  // seconds of real time
    static constexpr int kMusicOffAchievement = 12;

    void OnDown() override;
    void OnUp() override;
    void NormalButton() override;
    void HoverButton() override;
    void DisableButton() override;

protected:
    void ResetVisual() override;
    void SetVisual(float time) override;

private:
    Engine::RectTransform* Part(size_t i) const;
    void BarSize(float width, float time, Engine::Ease ease);
    void ColourIcon(Engine::Rgba c);
    Engine::Routine CheckMusicOff();
};

}  // namespace Zentrel
