/*
 * Tweens the background of the camera found in the scene to the static colour that Awake copied
 * from the component, so callers need no instance. Without a camera nothing fades.
 */
#include "game/presentation/BackgroundChanger.h"

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/utils/DebugUtils.h"

namespace Zentrel {

void BackgroundChanger::SetBackgroundColor() {
    if (auto* cam = Engine::Runtime::scene().FindObjectOfType<Engine::Camera>()) {
        Engine::Ref<Engine::Camera> ref(cam);
        // The closures and the link test a Ref, as the camera may go during the one-second fade.
        Engine::Tweens::To<Engine::Rgba>(
            [ref] { return ref ? ref->backgroundColor : Engine::Rgba{}; },
            [ref](Engine::Rgba c) {
                if (ref) ref->backgroundColor = c;
            },
            backgroundColorStatic, 1.0f)
            ->SetTarget(cam)
            .SetLink([ref] { return static_cast<bool>(ref); });
    }
    Halvek::Utils::DebugUtils::LogReady(">BackgroundChanger.SetBackgroundColor()</color>");
}

}  // namespace Zentrel
