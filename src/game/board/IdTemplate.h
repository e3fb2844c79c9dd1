#pragma once

#include <string>

#include "engine/core/Template.h"

namespace Zentrel {

// One catalogue row: a one-character id, the class name of the piece kind, and its template.
struct IdTemplate {
    std::string id;
    std::string typeName;
    Engine::Template pieceTemplate;
};

}  // namespace Zentrel
