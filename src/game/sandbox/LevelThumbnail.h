#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Rgba.h"
#include "engine/core/Vec2.h"
#include "engine/render/Image.h"
#include "engine/render/RectTransform.h"

namespace Zentrel {

struct GameLevel;
struct SandboxSettings;

// A small picture of a level's board for a row of the "My levels" page: the two fields of tiles
// on the board's backing, and each piece as the editor's panel draws it, in its cell and turned
// its way. It fills its own rectangle, two cells wide for every cell high.
class LevelThumbnail : public Engine::Component {
public:
    struct Look {
        Engine::Rgba backing{0, 0, 0, 1};
        Engine::Rgba tile{1, 1, 1, 1};
        // The right character, which the panel's entry does not draw.
        std::string rightCharacterIcon;
        Engine::Rgba rightCharacterColor{1, 1, 1, 1};
    };

    Engine::Ref<Engine::RectTransform> rect;
    const SandboxSettings* editor = nullptr;
    Look look;

    // Draws the level, or an empty board for none (a file that could not be read).
    void Show(const GameLevel* level);
    // The sprites of the pieces drawn now, in the order of the level's text, the characters first.
    const std::vector<std::string>& drawn() const { return drawn_; }

private:
    Engine::Image& Piece(size_t index);
    // The piece image at a cell (x from the left, y from the bottom), turned by degrees.
    void Place(size_t index, const std::string& sprite, Engine::Rgba colour, Engine::Vec2 cell,
               float degrees);
    void Build();

    bool built_ = false;
    std::vector<Engine::Ref<Engine::Image>> pieces_;
    std::vector<std::string> drawn_;
};

}  // namespace Zentrel
