#pragma once

#include "game/sandbox/SandboxButtonShare.h"

namespace Zentrel {

// Opens the "My levels" page, or closes it when it is open.
class SandboxButtonMyLevels : public SandboxButtonShare {
protected:
    void Act() override;
};

}  // namespace Zentrel
