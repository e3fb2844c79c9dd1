/*
 * Add creates the caption object from the tuning values and leaves it hidden; the component's own
 * Update then shows it while endless play is active in game mode.
 */
#include "game/presentation/SeedCaption.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/TextMesh.h"
#include "game/flow/Director.h"
#include "game/flow/EndlessPlay.h"
#include "game/flow/GameContent.h"

namespace Zentrel {

void SeedCaption::Add(Engine::Scene& scene, const GameContent& content) {
    std::ifstream in(content.assetDir / "tuning" / "endless.json");
    // Parsing without exceptions turns a missing or malformed file into a discarded value, which
    // is no object, so the defaults -4.55 and 22 apply.
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    const bool read = j.is_object();
    Engine::GameObject& g = scene.CreateGameObject("SeedCaption");
    g.transform().SetPosition({0, read ? j.value("captionY", -4.55f) : -4.55f, 0});
    auto& text = g.AddComponent<Engine::TextMesh>();
    text.fontSize = read ? j.value("captionFontSize", 22) : 22;
    text.color = content.aids.recordLineColor;
    text.sortingOrder = 60;
    text.SetEnabled(false);
    g.AddComponent<SeedCaption>().text = &text;
}

void SeedCaption::Update() {
    if (!text) return;
    const bool shown = EndlessPlay::Active() && Director::gameMode == GameMode::Game;
    // While hidden the text is left as it is; it is brought up to date before the component is
    // enabled.
    if (shown && text->text != EndlessPlay::Caption()) text->text = EndlessPlay::Caption();
    if (text->enabled() != shown) text->SetEnabled(shown);
}

}  // namespace Zentrel
