// The level's source is all in its header; built here on its own floor, so that an include in it
// that runs back up to the screens fails to build.
#include "game/state/LevelSource.h"
