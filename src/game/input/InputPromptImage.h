#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Image.h"
#include "engine/render/RectTransform.h"
#include "engine/render/UIText.h"
#include "engine/tween/Tween.h"
#include "game/input/InputPrompt.h"

namespace Zentrel {

// A prompt on the UI canvas: an image beside a button, with the key's label over a key cap.
class InputPromptImage : public InputPrompt {
public:
    // Its own rectangle and image unless set otherwise.
    Engine::Ref<Engine::RectTransform> rectTransform;
    Engine::Ref<Engine::Image> image;
    // The picture this prompt belongs to; for the reader of the scene, the code leaves it alone.
    Engine::Ref<Engine::Image> connectedItem;
    // Over a key cap, the key's label; it fades with the image.
    Engine::Ref<Engine::UIText> label;
    // Pictures that explain the prompt where no button does (the editor's tools): they show and
    // fade with it.
    std::vector<Engine::Ref<Engine::Image>> companions;

    void Awake() override;
    void LateUpdate() override;

    void ChangePromptVisibility(bool showPrompt) override;
    bool IsOnScreen() const override;

protected:
    void ShowPicture(const InputPromptPicture& picture) override;

private:
    // The label and the companions take the image's alpha.
    void FollowAlpha();

    Engine::TweenPtr fade_;
};

}  // namespace Zentrel
