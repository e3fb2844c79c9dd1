/*
 * Answers questions about the catalogue by walking its rows in order, so the first matching row
 * wins when an id or a kind occurs twice. A fixed table links the class names in the rows to C++
 * types; it is what lets a piece in the scene be turned back into an id.
 */
#include "game/board/LevelEditorFactory.h"

#include <map>

#include "game/rules/Character.h"
#include "game/rules/Diamond.h"
#include "game/rules/ExtraMove.h"
#include "game/rules/Jumper.h"
#include "game/rules/Link.h"
#include "game/rules/Portal.h"
#include "game/rules/Triangle.h"
#include "game/rules/WallCorner.h"
#include "game/rules/WallInteractable.h"
#include "game/rules/WallInteractableTrigger.h"
#include "game/rules/WallPipe.h"

namespace Zentrel {

std::optional<std::type_index> LevelEditorFactory::TypeByName(const std::string& typeName) {
    // Built on the first call and kept. The names must match the typeName texts of the rows letter
    // for letter.
    static const std::map<std::string, std::type_index> types{
        {"Character", typeid(Character)},
        {"WallDefault", typeid(WallDefault)},
        {"WallCorner", typeid(WallCorner)},
        {"WallPipe", typeid(WallPipe)},
        {"WallInteractable", typeid(WallInteractable)},
        {"WallInteractableTrigger", typeid(WallInteractableTrigger)},
        {"Diamond", typeid(Diamond)},
        {"ExtraMove", typeid(ExtraMove)},
        {"Portal", typeid(Portal)},
        {"Jumper", typeid(Jumper)},
        {"Triangle", typeid(Triangle)},
        {"LinkDiscord", typeid(LinkDiscord)},
        {"LinkSteam", typeid(LinkSteam)},
    };
    auto it = types.find(typeName);
    if (it == types.end()) return std::nullopt;
    return it->second;
}

std::string LevelEditorFactory::GetEntityID(std::type_index type) const {
    // The comparison is for the exact class, so a subclass does not match its base's row. A row
    // whose name is unknown gives an empty optional, which equals no type and is passed over.
    for (const auto& row : idTemplates)
        if (TypeByName(row.typeName) == type) return row.id.empty() ? "A" : row.id;
    return "A";
}

std::optional<std::type_index> LevelEditorFactory::GetEntityType(const std::string& id) const {
    for (const auto& row : idTemplates)
        if (row.id == id) return TypeByName(row.typeName);
    return std::nullopt;
}

const Engine::Template* LevelEditorFactory::GetEntityTemplate(const std::string& id) const {
    for (const auto& row : idTemplates)
        if (row.id == id) return &row.pieceTemplate;
    return nullptr;
}

}  // namespace Zentrel
