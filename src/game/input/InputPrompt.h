#pragma once

#include "engine/core/Component.h"

namespace Zentrel {

// A small picture of the key or pad button that triggers something, shown beside it. The kinds of
// prompt (in the UI, in the world) fade their own picture.
class InputPrompt : public Engine::Component {
public:
    // Fades the picture in (true) or out (false); the object stays active.
    virtual void ChangePromptVisibility(bool showPrompt) = 0;
};

}  // namespace Zentrel
