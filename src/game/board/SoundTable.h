#pragma once

#include <string>

namespace Zentrel {

struct AudioSourceSettings;

// The sounds that a piece of the catalogue names, looked up by name; the game's sound library is
// one. The board keeps what it finds as it is and never plays it.
class SoundTable {
public:
    virtual ~SoundTable() = default;
    // None when no sound has the name.
    virtual const AudioSourceSettings* Find(const std::string& name) const = 0;
};

}  // namespace Zentrel
