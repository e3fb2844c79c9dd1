#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace Zentrel {

// A development overlay of lines; every level start hides it.
class Debugger : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::SpriteRenderer>> debugLines;

    void Init() {
        for (auto& line : debugLines)
            if (line) line->SetEnabled(false);
    }
};

}  // namespace Zentrel
