#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace Zentrel {

// Marks its object to survive scene loads.
class DontDestroy : public Engine::Component {
public:
    void Awake() override { gameObject().scene().DontDestroyOnLoad(gameObject()); }
};

}  // namespace Zentrel
