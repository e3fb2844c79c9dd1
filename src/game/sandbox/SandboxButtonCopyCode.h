#pragma once

#include <optional>
#include <string>

#include "game/sandbox/SandboxButtonShare.h"
#include "game/sandbox/ShareTuning.h"

namespace Zentrel {

// Puts the share code of the level on the board on the clipboard, and says so under the board.
class SandboxButtonCopyCode : public SandboxButtonShare {
public:
    const ShareTuning* tuning = nullptr;

    // The code copied, or none with the reason shown.
    static std::optional<std::string> CopyCode(const ShareTuning& tuning);

protected:
    void Act() override {
        if (tuning) CopyCode(*tuning);
    }
};

}  // namespace Zentrel
