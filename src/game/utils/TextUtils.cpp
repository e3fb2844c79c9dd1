/*
 * Creates a scene object that carries a text mesh and returns the mesh, so the caller can go on
 * adjusting it.
 */
#include "game/utils/TextUtils.h"

#include "engine/core/Runtime.h"
#include "engine/render/TextMesh.h"

namespace Halvek::Utils {

Engine::TextMesh& TextUtils::CreateWorldText(const std::string& text, Engine::Transform* parent,
                                             Engine::Vec3 localPosition, int fontSize,
                                             Engine::Rgba color, int sortingOrder) {
    Engine::GameObject& g = Engine::Runtime::scene().CreateGameObject("World_Text", parent);
    g.transform().SetLocalPosition(localPosition);
    // At this scale 50 units of the mesh span one unit of the parent, whose own scale applies on
    // top.
    g.transform().SetLocalScale({0.02f, 0.02f, 0.02f});
    auto& mesh = g.AddComponent<Engine::TextMesh>();
    mesh.text = text;
    mesh.fontSize = fontSize;
    mesh.color = color;
    mesh.sortingOrder = sortingOrder;
    return mesh;
}

}  // namespace Halvek::Utils
