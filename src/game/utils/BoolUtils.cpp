/*
 * Reads numbers as truth by exact equality with 1, so -1 gives false too.
 */
#include "game/utils/BoolUtils.h"

namespace Halvek::Utils {

bool BoolUtils::ToBool(float value) {
    return value == 1.0f;
}

bool BoolUtils::ToBool(double value) {
    return value == 1.0;
}

bool BoolUtils::ToBool(int value) {
    return value == 1;
}

}  // namespace Halvek::Utils
