#pragma once

#include "engine/core/Component.h"

namespace Zentrel {

// Lines up a row of menu buttons: child i at startPosition + i x spacing, and the row's own
// rectangle as wide as its buttons. A tool for laying out a menu; the game never calls it.
class SorterMenuButton : public Engine::Component {
public:
    int startPosition = 0;
    int spacing = 120;

    void SortButtons();
};

}  // namespace Zentrel
