/*
 * Spreads the children of this object along its x axis in child order, then sizes its own
 * rectangle from their number.
 */
#include "game/menus/SorterMenuButton.h"

#include "engine/core/GameObject.h"
#include "engine/render/RectTransform.h"

namespace Zentrel {

void SorterMenuButton::SortButtons() {
    const auto children = transform().children();
    for (size_t i = 0; i < children.size(); ++i) {
        const float x =
            static_cast<float>(startPosition) + static_cast<float>(i) * static_cast<float>(spacing);
        children[i]->SetLocalPosition({x, 0, 0});
        // A child with a rectangle is also placed through its anchor.
        if (auto* rect = children[i]->gameObject().GetComponent<Engine::RectTransform>())
            rect->anchoredPosition = {x, 0};
    }
    // Three children give 3 x 120 + 4 = 364 wide.
    if (auto* rect = gameObject().GetComponent<Engine::RectTransform>())
        rect->sizeDelta = {120.0f * static_cast<float>(children.size()) + 4.0f, 124};
}

}  // namespace Zentrel
