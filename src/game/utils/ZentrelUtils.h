#pragma once

namespace Halvek::ZentrelUtils {

// The game's own helper: the blur of the board behind the open menu.
class ZentrelUtils {
public:
    // Blurs (true) or clears (false) the first camera's image over `time` seconds.
    static void CameraBlur(bool target, float time);
};

}  // namespace Halvek::ZentrelUtils
