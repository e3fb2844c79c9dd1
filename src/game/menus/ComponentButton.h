#pragma once

#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Rgba.h"
#include "engine/core/Vec2.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/PointerHandler.h"
#include "game/menus/FakeDict.h"

namespace Zentrel {

class InputPrompt;
struct AudioSourceSettings;

// Every clickable thing. Pointer events and the input router's simulated clicks reach the same
// virtual operations, so one path serves every device.
class ComponentButton : public Engine::Component, public Engine::PointerHandler {
public:
    struct VecLess {
        bool operator()(Engine::Vec2 a, Engine::Vec2 b) const {
            return a.x < b.x || (a.x == b.x && a.y < b.y);
        }
    };

    std::vector<Engine::Ref<Engine::RectTransform>> visualObjects;
    Engine::Ref<Engine::RectTransform> rectTransform;
    // The device prompt shown beside the button, or none.
    Engine::Ref<InputPrompt> prompt;
    Engine::Rgba normalColor{1, 1, 1, 1};
    Engine::Rgba hoverColor{1, 0, 0, 1};
    Engine::Rgba disabledColor{0.5f, 0.5f, 0.5f, 1};
    std::vector<FakeDict> aroundButtons{
        {{0, 1}, nullptr}, {{-1, 0}, nullptr}, {{0, -1}, nullptr}, {{1, 0}, nullptr}};
    std::map<Engine::Vec2, ComponentButton*, VecLess> navigationButtons;
    bool isHovering = false;
    bool isPressing = false;
    const AudioSourceSettings* interactUpSFX = nullptr;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);

    virtual void OnEnter();
    virtual void OnExit();
    virtual void OnDown();
    virtual void OnUp();
    virtual void OnSelect() {}
    virtual void OnDeselect() { ResetVisual(); }
    virtual void NormalButton() { Colour(normalColor); }
    virtual void HoverButton() { Colour(hoverColor); }
    virtual void DisableButton() { Colour(disabledColor); }
    virtual void ResetButton() {}

    void PlayInteractSFX();
    // A map from the authored neighbours; false when a direction comes twice.
    static bool ToDictionary(const std::vector<FakeDict>& entries,
                             std::map<Engine::Vec2, ComponentButton*, VecLess>& out);

    void OnEnable() override { Activate(); }
    void Start() override { SetVisual(0); }
    void OnPointerEnter() override { OnEnter(); }
    void OnPointerExit() override { OnExit(); }
    void OnPointerDown() override { OnDown(); }
    void OnPointerUp() override { OnUp(); }

protected:
    // Runs each time the button becomes active.
    virtual void Activate();
    virtual void PopButton(float target);
    virtual void ResetVisual();
    virtual void SetVisual(float /*time*/) {}
    Engine::Transform& ButtonTransform() const;

private:
    void Colour(Engine::Rgba c);
    bool interactable_ = true;
};

}  // namespace Zentrel
