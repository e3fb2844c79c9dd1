#pragma once

namespace Zentrel {

// Marks the piece kinds that the editor may turn in place.
class IRotatable {
public:
    virtual ~IRotatable() = default;
};

}  // namespace Zentrel
