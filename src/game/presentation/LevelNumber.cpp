/*
 * Writes number and word into two shared static texts and sizes the number by the live instance's
 * settings. Awake binds the number's text; while none is bound, Show does nothing.
 */
#include "game/presentation/LevelNumber.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/RectTransform.h"

namespace Zentrel {

void LevelNumber::Awake() {
    text = gameObject().GetComponent<Engine::UIText>();
    instance_ = this;
}

void LevelNumber::OnDestroy() {
    if (instance_.Get() == this) instance_ = nullptr;
}

void LevelNumber::Show(const std::string& wordText, const std::string& number) {
    if (!text) return;
    text->text = number;
    if (word) word->text = wordText;
    const LevelNumber* self = instance_.Get();
    if (!self) return;
    // A number too wide is scaled down: ten characters in a slot 240 wide get min(48, 240 / (10 *
    // 0.6)) = 40. An empty number skips the division.
    float size = wordText.empty() ? self->plainFontSize : self->wordedFontSize;
    // A long seed still fits between the arrows.
    if (const auto* rect = self->gameObject().GetComponent<Engine::RectTransform>();
        rect && !number.empty())
        size = std::min(
            size, rect->sizeDelta.x / (static_cast<float>(number.size()) * self->letterWidth));
    text->fontSize = size;
}

}  // namespace Zentrel
