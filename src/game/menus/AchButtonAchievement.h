#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/menus/ComponentButton.h"

namespace Zentrel {

class Grayscale;

// One tile of the achievements panel: the achievement's picture, in colour once it is earned and
// grey under a lock until then. It only pops and clicks while the achievement store runs.
class AchButtonAchievement : public ComponentButton {
public:
    Engine::Ref<Grayscale> grayscale;
    Engine::Ref<Engine::GameObject> lockedImage;
    // The achievement's name in the store.
    std::string achievementName;

    void Start() override;
    // Shows the store's answer: locked or earned.
    void ChangeIcon();
    void SetLock(bool locked);
    bool locked() const { return locked_; }

    void OnDown() override;
    void OnUp() override;

private:
    bool locked_ = false;
};

}  // namespace Zentrel
