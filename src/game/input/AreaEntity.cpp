/*
 * Passes one visibility switch to each prompt that still exists.
 */
#include "game/input/AreaEntity.h"

namespace Zentrel {

void AreaEntity::ChangePromptsVisibility(bool showPrompts) {
    for (auto& prompt : prompts)
        if (prompt) prompt->ChangePromptVisibility(showPrompts);
}

}  // namespace Zentrel
