#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/RectTransform.h"

namespace Zentrel {

class AchButtonAchievement;

// The achievements panel under the menu's achievements button: it drops open to its full height
// while its tiles pop in row by row, and folds up from the bottom row.
class AreaAchievement : public Engine::Component {
public:
    // Open or opening, until it has folded away.
    static inline bool menuOpened = false;

    Engine::Ref<Engine::RectTransform> achievementsMenu;
    // In display order, three to a row.
    std::vector<Engine::Ref<AchButtonAchievement>> allAchievements;

    static constexpr float largeSize = 768;
    static constexpr float buttonTime = 0.25f;

    void OpenMenu();
    void CloseMenu(std::function<void()> onComplete = {});
    void SetAchievementsScaleZero();
    // The closed state, at once: no height, every tile at scale 0.
    void SetClosed();

    // A folded panel shows nothing, not even its edge.
    void LateUpdate() override;
    void OnDestroy() override { menuOpened = false; }
};

}  // namespace Zentrel
