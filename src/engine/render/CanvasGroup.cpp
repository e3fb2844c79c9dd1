/*
 * Combines the groups on an object and its parents, for fading and for pointer events; an enabled
 * group with ignoreParentGroups ends the walk after its own values count.
 */
#include "engine/render/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace Engine {

float CanvasGroup::GroupAlpha(const GameObject& g) {
    float a = 1.0f;
    for (const Transform* t = &g.transform(); t; t = t->parent()) {
        const CanvasGroup* group = t->gameObject().GetComponent<CanvasGroup>();
        if (!group || !group->enabled()) continue;
        a *= group->alpha;
        // With 0.5 here and 0.2 on a parent the answer is 0.5; without the break it would be 0.1.
        if (group->ignoreParentGroups) break;
    }
    return a;
}

bool CanvasGroup::BlocksRaycasts(const std::vector<const CanvasGroup*>& groupsUpward) {
    for (const CanvasGroup* group : groupsUpward) {
        if (!group->enabled()) continue;
        if (!group->blocksRaycasts) return false;
        if (group->ignoreParentGroups) break;
    }
    return true;
}

// Disabled groups are listed too, since BlocksRaycasts tests enabled() at each call.
std::vector<const CanvasGroup*> CanvasGroup::GroupsUpward(const GameObject& g) {
    std::vector<const CanvasGroup*> groups;
    for (const Transform* t = &g.transform(); t; t = t->parent())
        if (const CanvasGroup* group = t->gameObject().GetComponent<CanvasGroup>())
            groups.push_back(group);
    return groups;
}

}  // namespace Engine
