#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/RectTransform.h"
#include "game/input/InputPromptImage.h"

namespace Zentrel {

// The editor's piece panel as the editor layer animates it: its background rectangle and the
// prompts that stand around it, which come and go with the panel.
class AreaEntity : public Engine::Component {
public:
    Engine::Ref<Engine::RectTransform> rectTransform;
    std::vector<Engine::Ref<InputPromptImage>> prompts;

    // Fades every prompt of the panel in or out.
    void ChangePromptsVisibility(bool showPrompts);
};

}  // namespace Zentrel
