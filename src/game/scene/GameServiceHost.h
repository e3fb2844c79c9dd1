#pragma once

#include "game/services/ServiceHost.h"

namespace Zentrel {

// The screens as the services see them: the scene driver's level and its fresh start, and the
// main menu. The game scene installs it.
class GameServiceHost : public ServiceHost {
public:
    static GameServiceHost& Shared();

    const GameLevel* PlayedLevel() const override;
    bool HasDriver() const override;
    void StartLevel() override;
    void CloseMenu() override;
};

}  // namespace Zentrel
