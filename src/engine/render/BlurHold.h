#pragma once

#include <vector>

#include "engine/render/DrawList.h"

namespace Engine {

// The world behind a blur that has come to rest (the board behind an open menu) is held as it was
// and taken afresh only once it has stopped changing, or while it keeps changing (levels going by
// behind the level select) every kLongest seconds. Small changes in it cannot be told apart
// through the blur, yet each would blur the world again; the last state of a change still shows,
// a little late. While the blur itself changes (it fades in or out) every frame's world is drawn.
//
//   BlurHold hold;
//   each frame: Renderer::Collect(scene, atlas, size, list); hold.Apply(list, realSeconds);
class BlurHold {
public:
    // How long a held world stays on screen at most while the one behind it keeps changing.
    static constexpr double kLongest = 2.0;

    // Puts the held world in place of the world of `list` while it may stand; `now` in seconds.
    // Answers whether it did.
    bool Apply(DrawList& list, double now);
    // The next frame takes its own world (the picture on screen was lost).
    void Forget() { valid_ = false; }

private:
    DrawList held_;  // the world last taken, without the UI
    DrawList last_;  // the world of the frame before, to tell when it comes to rest
    double takenAt_ = 0;
    bool valid_ = false;
    std::vector<DrawItem> items_;
};

}  // namespace Engine
