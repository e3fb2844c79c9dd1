#pragma once

#include "engine/core/Vec3.h"
#include "game/menus/ComponentButton.h"

namespace Zentrel {

// Undo: a plain click takes back one move and turns the button a quarter.
class GameButtonUndo : public ComponentButton {
public:
    static constexpr int kUndoClickedAchievement = 10;

    Engine::Vec3 backRotation{0, 0, -20};

    void OnDown() override;
    void OnUp() override;
    void ResetTransform();
    void MakeUndo(int targetRotation);
};

}  // namespace Zentrel
