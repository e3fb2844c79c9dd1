#pragma once

#include <memory>
#include <string>

#include "engine/core/Rgba.h"
#include "engine/core/Vec2.h"
#include "engine/tween/Tween.h"

namespace Engine {

class CanvasGroup;
class Image;
class Material;
class RectTransform;
class UIText;

// Tweens of the UI's values. Each targets the component (or the material) it changes, so that
// IsTweening and Kill by target find it, and ends silently once that is gone.
class UITweens {
public:
    static TweenPtr AnchorPos(RectTransform& r, Vec2 end, float duration);
    static TweenPtr AnchorPosY(RectTransform& r, float y, float duration);
    static TweenPtr SizeDelta(RectTransform& r, Vec2 end, float duration);
    static TweenPtr Fade(CanvasGroup& g, float alpha, float duration);
    static TweenPtr Fade(Image& i, float alpha, float duration);
    static TweenPtr Color(Image& i, Rgba end, float duration);
    static TweenPtr Fade(UIText& t, float alpha, float duration);
    // A float property of a shared material ("_FillAmount", "_Intensity"); the tween holds the
    // material only weakly.
    static TweenPtr Float(const std::shared_ptr<Material>& m, const std::string& property,
                          float end, float duration);
};

}  // namespace Engine
