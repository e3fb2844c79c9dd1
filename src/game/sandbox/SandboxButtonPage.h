#pragma once

#include "engine/core/Ref.h"
#include "engine/render/RectTransform.h"
#include "game/menus/ComponentButton.h"

namespace Zentrel {

// One of the two arrows of the editor's piece panel: it slides the panel to its page. The arrow
// of the page on show cannot be pressed.
class SandboxButtonPage : public ComponentButton {
public:
    // How far apart the pages stand in the panel.
    static constexpr float kPageHeight = 720;

    Engine::Ref<SandboxButtonPage> otherButton;
    Engine::Ref<Engine::RectTransform> panel;
    int direction = 0;  // 0: this arrow shows the first page; 1: the second

    void Start() override;
    void OnDown() override;
    void OnUp() override;

    // The panel slides to t (0 or kPageHeight); a press while it still slides only moves its
    // goal, the arrows keep the states they took for the slide under way.
    void MovePanel(float t);
    void CalculateButtons(float t);
    void CalculateButton(float t);
};

}  // namespace Zentrel
