/*
 * Builds a sequence of two fades with a sprite swap between them, lasting twice `time` in all.
 */
#include "game/utils/SpriteUtils.h"

#include "engine/render/SpriteTweens.h"
#include "engine/tween/Tweens.h"

namespace Halvek::Utils {

Engine::SequencePtr SpriteUtils::SmoothSpriteChanger(Engine::SpriteRenderer& renderer,
                                                     const std::string& sprite, float time) {
    Engine::Ref<Engine::SpriteRenderer> r(&renderer);
    auto s = Engine::Tweens::Sequence();
    s->Append(Engine::SpriteTweens::Fade(renderer, 0.0f, time));
    // This runs after the function has returned, so it captures a copy of the name and a reference
    // that it tests before writing.
    s->AppendCallback([r, sprite] {
        if (r) r->sprite = sprite;
    });
    s->Append(Engine::SpriteTweens::Fade(renderer, 1.0f, time));
    return s;
}

}  // namespace Halvek::Utils
