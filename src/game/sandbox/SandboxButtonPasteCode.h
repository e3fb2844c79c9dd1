#pragma once

#include "game/sandbox/SandboxButtonShare.h"
#include "game/sandbox/ShareTuning.h"

namespace Zentrel {

// Opens the level of the share code on the clipboard in the editor, in place of the edited one
// (which is kept first). A code that cannot be read changes nothing and says why.
class SandboxButtonPasteCode : public SandboxButtonShare {
public:
    const ShareTuning* tuning = nullptr;

    // True when the clipboard's code was opened.
    static bool PasteCode(const ShareTuning& tuning);

protected:
    void Act() override {
        if (tuning) PasteCode(*tuning);
    }
};

}  // namespace Zentrel
