#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace Engine {

class GameObject;

// Fades a whole branch of a UI: the alpha of every group on the way up multiplies into what the
// branch draws. `interactable` and `blocksRaycasts` are for the pointer code, which asks
// BlocksRaycasts before it hit-tests a rectangle.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The product of the enabled groups' alphas on the object and its parents.
    static float GroupAlpha(const GameObject& g);
    // The first group of the object and of each parent, nearest first. It changes only with the
    // scene, so the pointer code, which asks every frame, keeps it.
    static std::vector<const CanvasGroup*> GroupsUpward(const GameObject& g);
    // False when an enabled group of groupsUpward says the branch takes no pointer events.
    static bool BlocksRaycasts(const std::vector<const CanvasGroup*>& groupsUpward);
};

}  // namespace Engine
