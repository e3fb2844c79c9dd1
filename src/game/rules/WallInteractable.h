#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/rules/Wall.h"

namespace Zentrel {

class Transporter;

// A wall lock: closed it is a wall without openings; a trigger of its half opens it for the rest
// of the attempt, and undo or restart close it again.
class WallInteractable : public Wall {
public:
    std::vector<Engine::Ref<Transporter>> connectedTransporters;

    void UnlockWall();
    void LockWall();
    bool IsOpen() const { return open_; }

    void AddTransporter(Transporter& t);
    void RemoveTransporter(const Transporter& t);

private:
    bool open_ = false;
};

}  // namespace Zentrel
