/*
 * Changes a rectangle's pivot and shifts its anchored position to compensate.
 */
#include "game/utils/RectUtils.h"

#include "engine/render/RectTransform.h"

namespace Halvek::Utils {

void RectUtils::SetPivot(Engine::RectTransform& rect, Engine::Vec2 pivot) {
    const Engine::Vec2 size = rect.sizeDelta;
    // For a width of 100 and a pivot going from 0 to 0.5, delta.x is -0.5, so the position moves
    // by +50.
    const Engine::Vec2 delta = rect.pivot - pivot;
    rect.pivot = pivot;
    rect.anchoredPosition -= Engine::Vec2{size.x * delta.x, size.y * delta.y};
}

}  // namespace Halvek::Utils
