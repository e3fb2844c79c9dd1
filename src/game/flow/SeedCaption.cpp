/*
 * Shows a line of text while a generated level is played in game mode. Add builds the object with
 * the text hidden and hands the caption its two patterns; Update then compares the wanted state
 * with the shown one.
 */
#include "game/flow/SeedCaption.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/TextMesh.h"
#include "game/flow/EndlessPlay.h"
#include "game/flow/GameContent.h"
#include "game/state/PlayState.h"

namespace Zentrel {

void SeedCaption::Add(Engine::Scene& scene, const GameContent& content) {
    const EndlessTuning& tuning = content.endless;
    Engine::GameObject& g = scene.CreateGameObject("SeedCaption");
    g.transform().SetPosition({0, tuning.captionY, 0});
    auto& text = g.AddComponent<Engine::TextMesh>();
    text.fontSize = tuning.captionFontSize;
    text.color = content.aids.recordLineColor;
    text.sortingOrder = 60;
    // Hides the text component alone; the caption on the same object goes on updating and can show
    // it again.
    text.SetEnabled(false);
    auto& caption = g.AddComponent<SeedCaption>();
    caption.text = &text;
    caption.endlessText = tuning.captionEndless;
    caption.dailyText = tuning.captionDaily;
}

void SeedCaption::Update() {
    if (!text) return;
    const bool shown = EndlessPlay::Active() && PlayState::mode == GameMode::Game;
    if (shown) {
        std::string line = EndlessPlay::Fill(EndlessPlay::Daily() ? dailyText : endlessText);
        // The text is assigned only when it differs, not on each update.
        if (text->text != line) text->text = std::move(line);
    }
    if (text->enabled() != shown) text->SetEnabled(shown);
}

}  // namespace Zentrel
