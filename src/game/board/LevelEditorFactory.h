#pragma once

#include <string>
#include <typeindex>
#include <optional>
#include <vector>

#include "game/board/IdTemplate.h"

namespace Zentrel {

// The catalogue that ties a piece id to its kind and template. The rows are data
// (assets/catalogue.json); the kinds are looked up by class name.
class LevelEditorFactory {
public:
    std::vector<IdTemplate> idTemplates;

    // The id of the first row whose kind is exactly this class; "A" when there is none.
    std::string GetEntityID(std::type_index type) const;
    std::optional<std::type_index> GetEntityType(const std::string& id) const;
    const Engine::Template* GetEntityTemplate(const std::string& id) const;

    // The class behind a kind's name, or none for a name the game does not know.
    static std::optional<std::type_index> TypeByName(const std::string& typeName);
};

}  // namespace Zentrel
