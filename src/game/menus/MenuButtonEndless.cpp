#include "game/menus/MenuButtonEndless.h"

#include <charconv>

#include "game/flow/Director.h"
#include "game/flow/EndlessPlay.h"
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
    else if (!EndlessPlay::Start(kDifficulties[next], StartSeed(kDifficulties[next])))
        return;
    if (Director::instance) Director::instance->Init();
    SetVisual(0);
}

void MenuButtonEndless::SetVisual(float /*time*/) {
    const int playing = Playing();
    ShowIcon(playing < 0 ? offIcon : difficultyIcons[static_cast<std::size_t>(playing)]);
}

void MenuButtonEndless::ResetVisual() {
    if (UIManager::isMenuMoving) return;
    MenuButton::ResetVisual();
    SetVisual(0);
}

}  // namespace Zentrel
