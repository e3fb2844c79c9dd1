#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tween.h"
#include "game/input/InputPrompt.h"

namespace Zentrel {

// A prompt in the world, beside a button of the world (the editor's heart buttons), with the
// key's label over a key cap.
class InputPromptSprite : public InputPrompt {
public:
    // Its own transform and sprite renderer unless set otherwise.
    Engine::Ref<Engine::Transform> thisTransform;
    Engine::Ref<Engine::SpriteRenderer> spriteRenderer;
    // The sprite this prompt belongs to; for the reader of the scene, the code leaves it alone.
    Engine::Ref<Engine::SpriteRenderer> connectedItem;
    // Over a key cap, the key's label; it fades with the sprite.
    Engine::Ref<Engine::TextMesh> label;

    void Awake() override;
    void LateUpdate() override;

    void ChangePromptVisibility(bool showPrompt) override;
    bool IsOnScreen() const override;

protected:
    void ShowPicture(const InputPromptPicture& picture) override;

private:
    void FollowAlpha();

    Engine::TweenPtr fade_;
};

}  // namespace Zentrel
