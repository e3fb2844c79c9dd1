// StringUtils has no members yet; this unit keeps its header compiling on its own.
#include "game/utils/StringUtils.h"
