#pragma once

#include "game/sandbox/SandboxButtonShare.h"

namespace Zentrel {

// The editor's undo or redo side button: it greys out while there is nothing to take back or to
// do again.
class SandboxButtonHistory : public SandboxButtonShare {
public:
    bool redo = false;

    void Update() override;

protected:
    // Its keys and the pad's triggers are EditorHistoryInput's, which also takes the chord
    // Ctrl+Shift+Z.
    void Act() override;
};

}  // namespace Zentrel
