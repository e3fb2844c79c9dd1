#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace Zentrel {

// The lines of the board: the game grid while playing, the editor grid while editing (both in the
// style the player picked with the menu's grid button), the marker of a reversed level, and the
// can't-place marks that shade where the editor's selected piece may not go.
class GridLines : public Engine::Component {
public:
    static inline Engine::Ref<GridLines> instance;

    Engine::Ref<Engine::SpriteRenderer> reversedLine;
    std::vector<Engine::Ref<Engine::SpriteRenderer>> gridLines;
    std::vector<std::string> gridLineSprites;
    std::vector<Engine::Ref<Engine::SpriteRenderer>> sandboxGridLines;
    std::vector<std::string> sandboxGridLineSprites;
    std::vector<Engine::Ref<Engine::SpriteRenderer>> inCantPlace;
    std::vector<Engine::Ref<Engine::SpriteRenderer>> outCantPlace;
    float normalAlpha = 0.4f;
    float alphaDuration = 0.5f;

    void OnEnable() override { instance = this; }
    void OnDestroy() override;

    // Both grids take the saved style.
    void ChangeGridSprite();
    // The game grid fades to alpha and the editor grid to 1 - alpha.
    void SetGameGrid(float alpha);
    // The reversed marker shows at once, or goes.
    void SetReversedLine(bool reversed);
    // A ring piece shades the inside, any other piece the ring.
    void ShowCantPlace(bool willPlaceOut);
    void ResetCantPlace();

    // The saved style as an index into both sprite lists; a saved value out of their range (a
    // hand-edited file, a style since removed) counts as the first.
    int StyleIndex() const;
};

}  // namespace Zentrel
