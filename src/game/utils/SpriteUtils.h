#pragma once

#include <string>

#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Sequence.h"

namespace Halvek::Utils {

class SpriteUtils {
public:
    // Fades the renderer out in `time`, swaps the sprite, and fades it back in in `time`.
    static Engine::SequencePtr SmoothSpriteChanger(Engine::SpriteRenderer& renderer,
                                                   const std::string& sprite, float time);
};

}  // namespace Halvek::Utils
