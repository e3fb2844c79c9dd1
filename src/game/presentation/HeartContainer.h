#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"

namespace Zentrel {

class ComponentButton;
class InputPromptSprite;

// The move budget as a row of up to five hearts; in the editor, the budget control.
class HeartContainer : public Engine::Component {
public:
    static inline Engine::Ref<HeartContainer> instance;

    // The editor's minus and plus buttons, driven by the pointer and by the input router.
    Engine::Ref<ComponentButton> subtractButton;
    Engine::Ref<ComponentButton> addButton;
    // The device prompts beside them; the director hands them to the device interface.
    Engine::Ref<InputPromptSprite> subtractPrompt;
    Engine::Ref<InputPromptSprite> addPrompt;
    Engine::Ref<Engine::GameObject> container;
    std::vector<Engine::Ref<Engine::GameObject>> operationObjects;
    std::vector<Engine::Ref<Engine::SpriteRenderer>> operationSpriteRenderers;
    std::vector<Engine::Ref<Engine::SpriteRenderer>> heartSpriteRenderers;
    std::string fullHeart = "heart_full";
    std::string emptyHeart = "heart_empty";
    int moveContainerSize = 0;
    Engine::TweenPtr operationSequence;

    void OnEnable() override { instance = this; }
    void OnDestroy() override {
        if (instance.Get() == this) instance = nullptr;
    }

    void SetMoveSprites(int move);
    void SetMoveContainer(int move);
    int GetActiveMoveCount() const;
    void MoveContainerY(float yPosition);
    void ShowOperations(int move);
    void HideOperations();
};

}  // namespace Zentrel
