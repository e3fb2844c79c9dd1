#pragma once

#include <filesystem>

namespace Engine {
class GameObject;
class Scene;
}  // namespace Engine

namespace Zentrel {

class AreaEntity;
class HeartContainer;
class InputDeviceInterface;
class UIManager;

// Puts the device prompts beside the buttons they belong to, with the values of
// assets/input/prompts.json. Every prompt starts inactive: the device interface shows the ones the
// device in use has pictures for.
class InputPromptLayout {
public:
    InputPromptLayout() = delete;

    // The device interface on the persistent UI `ui`, with the prompts of the game screen's
    // buttons and of the editor's side buttons; the buttons take their prompts.
    static InputDeviceInterface& Build(Engine::Scene& scene, Engine::GameObject& ui,
                                       UIManager& manager, const std::filesystem::path& assetDir);
    // The prompts of the editor's minus and plus heart buttons, outside them.
    static void AddHeartPrompts(Engine::Scene& scene, HeartContainer& hearts,
                                const std::filesystem::path& assetDir);
    // The piece panel's prompts, for the editor layer that draws the panel: the editor's Select
    // up above the panel and down below it, then the draw and erase tools with the frame's mode
    // icons. The panel fades them; the interface switches them.
    static void AddAreaPrompts(Engine::Scene& scene, AreaEntity& area,
                               InputDeviceInterface& prompts,
                               const std::filesystem::path& assetDir);
};

}  // namespace Zentrel
