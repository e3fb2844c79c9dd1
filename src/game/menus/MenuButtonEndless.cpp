#include "game/menus/MenuButtonEndless.h"

#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Image.h"
#include "engine/render/RectTransform.h"
#include "game/flow/Director.h"
#include "game/flow/EndlessPlay.h"
#include "game/flow/GameContent.h"
#include "game/flow/PackSession.h"
#include "game/menus/UIManager.h"
#include "game/services/LevelRecords.h"

namespace Zentrel {

namespace {

// The index of the difficulty being played in endless play, or -1 off it.
int Playing() {
    if (!EndlessPlay::Active() || EndlessPlay::Daily()) return -1;
    for (int i = 0; i < 3; ++i)
        if (EndlessPlay::Difficulty() == MenuButtonEndless::kDifficulties[i]) return i;
    return -1;
}

}  // namespace

ComponentButton& MenuButtonEndless::Build(Engine::Scene& scene, Engine::GameObject& row,
                                          const MenuRowButtons::Look& look,
                                          const GameContent& content) {
    Engine::GameObject& g = scene.CreateGameObject("EndlessButton", &row.transform());
    auto& rect = g.AddComponent<Engine::RectTransform>();
    auto& b = g.AddComponent<MenuButtonEndless>();
    b.rectTransform = &rect;
    b.normalColor = look.normal;
    b.hoverColor = look.hover;
    b.disabledColor = look.disabled;
    b.interactUpSFX = content.sounds.Find("ButtonClick");
    Engine::GameObject& icon = scene.CreateGameObject("Icon", &g.transform());
    auto& iconRect = icon.AddComponent<Engine::RectTransform>();
    iconRect.sizeDelta = {64, 64};
    auto& image = icon.AddComponent<Engine::Image>();
    image.sprite = b.offIcon;
    image.color = {1, 1, 1, 1};
    image.raycastTarget = false;
    b.visualObjects = {&iconRect};
    return b;
}

std::uint64_t MenuButtonEndless::StartSeed(const std::string& difficulty) {
    std::uint64_t seed = 1;
    for (std::uint64_t s : LevelRecords::SolvedGeneratedSeeds(difficulty))
        if (s >= seed) seed = s + 1;
    return seed;
}

void MenuButtonEndless::DoAction() {
    // Only the game's own levels lead into endless play; the editor keeps its board.
    if (Director::gameMode != GameMode::Game || !EndlessPlay::HasMaker()) return;
    const int next = Playing() + 1;
    if (next >= 3)
        EndlessPlay::Stop();
    else if (EndlessPlay::Start(kDifficulties[next], StartSeed(kDifficulties[next])))
        PackSession::End();  // a generated level is no pack's
    else
        return;
    if (Director::instance) Director::instance->Init();
    SetVisual(0);
}

void MenuButtonEndless::SetVisual(float /*time*/) {
    if (visualObjects.empty() || !visualObjects.front()) return;
    const int playing = Playing();
    if (auto* image = visualObjects.front()->gameObject().GetComponent<Engine::Image>())
        image->sprite = playing < 0 ? offIcon : difficultyIcons[static_cast<std::size_t>(playing)];
}

void MenuButtonEndless::ResetVisual() {
    if (UIManager::isMenuMoving) return;
    MenuButton::ResetVisual();
    SetVisual(0);
}

}  // namespace Zentrel
