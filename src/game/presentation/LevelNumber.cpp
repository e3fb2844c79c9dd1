/*
 * Keeps its object's text component in a static reference, through which the number is replaced;
 * while none is set, a change does nothing.
 */
#include "game/presentation/LevelNumber.h"

#include "engine/core/GameObject.h"

namespace Zentrel {

void LevelNumber::Awake() {
    text = gameObject().GetComponent<Engine::UIText>();
}

void LevelNumber::ChangeLevelText(const std::string& targetLevelNumber) {
    if (text) text->text = targetLevelNumber;
}

}  // namespace Zentrel
