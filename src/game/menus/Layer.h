#pragma once

#include "engine/core/Component.h"
#include "engine/input/CallbackContext.h"
#include "engine/tween/Tween.h"

namespace Zentrel {

// A UI layer that receives navigation, confirmation and play-pause actions while it is current.
class Layer : public Engine::Component {
public:
    virtual void SelectAction(const Engine::CallbackContext& /*context*/) {}
    virtual void PlayPauseDownAction() {}
    virtual void PlayPauseUpAction() {}
    virtual void SubmitDownAction() {}
    virtual void SubmitUpAction() {}

protected:
    Engine::TweenPtr holdTween;
};

}  // namespace Zentrel
