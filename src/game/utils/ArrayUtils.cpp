// ArrayUtils is all templates; this unit keeps its header compiling on its own.
#include "game/utils/ArrayUtils.h"
