/*
 * Decides for each blurred frame whether it draws its own world or one held from an earlier frame.
 * Apply keeps two copies: last_ follows every blurred frame and shows when changes stop, while
 * held_ is the world last let through. When the held one stands in, it is joined to the current
 * frame's UI.
 */
#include "engine/render/BlurHold.h"

#include <cstddef>

namespace Engine {

namespace {

// The world part of `list` (everything the blur covers), with the blur's settings.
void TakeWorld(const DrawList& list, DrawList& out) {
    const size_t ui = std::min(list.uiStart, list.items.size());
    out.targetSize = list.targetSize;
    out.background = list.background;
    out.blur = list.blur;
    out.blurDownsample = list.blurDownsample;
    out.blurIterations = list.blurIterations;
    out.atlasSerial = list.atlasSerial;
    out.items.assign(list.items.begin(), list.items.begin() + static_cast<std::ptrdiff_t>(ui));
    out.uiStart = ui;
    out.trailPoints = list.trailPoints;  // only the world has trails
}

bool SameBlur(const DrawList& a, const DrawList& b) {
    return a.blur && b.blur && a.targetSize == b.targetSize && a.background == b.background &&
           a.blurDownsample == b.blurDownsample && a.blurIterations == b.blurIterations &&
           a.atlasSerial == b.atlasSerial;
}

}  // namespace

bool BlurHold::Apply(DrawList& list, double now) {
    if (!list.blur) {
        valid_ = false;
        return false;
    }
    // Compared before TakeWorld overwrites last_; the other way round, every frame would look at
    // rest.
    const bool resting = SameBlur(list, last_) && list.SameWorldAs(last_);
    TakeWorld(list, last_);
    const bool same = valid_ && SameBlur(list, held_);
    if (same && list.SameWorldAs(held_)) return false;
    // A clock that has gone backwards also takes a new world, as the held one could otherwise
    // outstay kLongest.
    if (!same || resting || now - takenAt_ >= kLongest || now < takenAt_) {
        TakeWorld(list, held_);
        valid_ = true;
        takenAt_ = now;
        return false;
    }
    // The held world, then this frame's UI.
    const size_t ui = std::min(list.uiStart, list.items.size());
    items_.assign(held_.items.begin(), held_.items.end());
    items_.insert(items_.end(), list.items.begin() + static_cast<std::ptrdiff_t>(ui),
                  list.items.end());
    list.items.swap(items_);
    list.uiStart = held_.uiStart;
    list.trailPoints = held_.trailPoints;
    return true;
}

}  // namespace Engine
