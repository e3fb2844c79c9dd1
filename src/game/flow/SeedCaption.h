#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Scene;
class TextMesh;
}  // namespace Engine

namespace Zentrel {

struct GameContent;

// The small line under the board that names the generated level being played (its difficulty
// and seed, or its day), so that a level can be found again and shared; hidden on the shipped
// levels and in the editor.
class SeedCaption : public Engine::Component {
public:
    Engine::Ref<Engine::TextMesh> text;
    // The line's text in endless play and on the day's level (EndlessPlay::Fill's patterns).
    std::string endlessText, dailyText;

    // Builds the line, placed, sized and worded by assets/tuning/endless.json.
    static void Add(Engine::Scene& scene, const GameContent& content);
    void Update() override;
};

}  // namespace Zentrel
