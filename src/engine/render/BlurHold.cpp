#include "engine/render/BlurHold.h"

#include <cstddef>

namespace Engine {

bool BlurHold::Apply(DrawList& list, double now) {
    const size_t ui = std::min(list.uiStart, list.items.size());
    const bool sameBlur = valid_ && list.blur && list.targetSize == world_.targetSize &&
                          list.background == world_.background &&
                          list.blurDownsample == world_.blurDownsample &&
                          list.blurIterations == world_.blurIterations &&
                          list.atlasSerial == world_.atlasSerial;
    if (sameBlur && list.SameWorldAs(world_)) return false;
    if (!sameBlur || now - takenAt_ >= kInterval || now < takenAt_) {
        valid_ = list.blur;
        if (!valid_) return false;
        world_.targetSize = list.targetSize;
        world_.background = list.background;
        world_.blur = true;
        world_.blurDownsample = list.blurDownsample;
        world_.blurIterations = list.blurIterations;
        world_.atlasSerial = list.atlasSerial;
        world_.items.assign(list.items.begin(), list.items.begin() + static_cast<std::ptrdiff_t>(ui));
        world_.uiStart = ui;
        world_.trailPoints = list.trailPoints;  // only the world has trails
        takenAt_ = now;
        return false;
    }
    // The held world, then this frame's UI.
    items_.assign(world_.items.begin(), world_.items.end());
    items_.insert(items_.end(), list.items.begin() + static_cast<std::ptrdiff_t>(ui),
                  list.items.end());
    list.items.swap(items_);
    list.uiStart = world_.uiStart;
    list.trailPoints = world_.trailPoints;
    return true;
}

}  // namespace Engine
