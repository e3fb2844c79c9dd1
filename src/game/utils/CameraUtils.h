#pragma once

#include "engine/core/Vec2.h"

namespace Engine {
class Camera;
class Canvas;
}  // namespace Engine

namespace Halvek::Utils {

class CameraUtils {
public:
    // A rectangle one eighth taller than the camera's view, with the screen's shape.
    static Engine::Vec2 GetAspectRatio(const Engine::Camera& camera);
    // A world point as seen by the scene's second camera, relative to the canvas centre.
    static Engine::Vec2 WorldToCanvas(const Engine::Canvas& canvas, Engine::Vec2 worldPosition);
    // Where a point of the canvas (canvas units from its bottom-left corner) stands in the world
    // of the second camera, the one that shows the canvas: the way back of WorldToCanvas.
    static Engine::Vec2 CanvasToWorld(const Engine::Canvas& canvas, Engine::Vec2 canvasPoint);
    // Shakes the first camera unless it is already being animated, or stillScreen says the player
    // asked for a still screen.
    static void ShakeCamera(float duration, float strength);
    // Filled in by the game, which keeps the player's options; none shakes as asked.
    static inline bool (*stillScreen)() = nullptr;
};

}  // namespace Halvek::Utils
