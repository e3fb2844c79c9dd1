#pragma once

#include "engine/core/Component.h"

namespace Zentrel {

// Frames are paced by the display's refresh: when it wakes and after every scene load.
class VSync : public Engine::Component {
public:
    void Awake() override { Apply(); }
    void Start() override;
    static void Apply();
};

}  // namespace Zentrel
