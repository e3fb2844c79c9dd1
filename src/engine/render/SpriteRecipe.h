#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/render/Palette.h"
#include "engine/render/Sprite.h"
#include "engine/render/VectorShape.h"

namespace Engine {

// How one sprite is drawn: its frame (size, pivot, slicing borders, margin for soft edges) and its
// shapes, back to front. Read from the "sprites" object of assets/art/sprites.json; see the README
// there for the format.
struct SpriteRecipe {
    std::string name;
    Vec2 size{1, 1};
    Vec2 pivot{0.5f, 0.5f};
    Sprite::Border border;
    bool tiled = false;
    // A window onto a larger drawing, to lie edge to edge with the windows beside it as a piece:
    // no padding, so that neighbours neither overlap nor leave a seam.
    bool cut = false;
    bool canvasUnits = false;
    float margin = 0;  // units drawn outside the nominal rectangle (glows, shadows)
    std::vector<VectorShape> shapes;
    std::vector<Sprite::Piece> pieces;  // instead of shapes: the sprite is drawn as these

    // `parts` holds the shared shape lists that a shape {"part": name} draws. Throws
    // std::runtime_error naming the sprite and the problem.
    static SpriteRecipe Parse(const std::string& name, const nlohmann::json& j,
                              const Palette& palette, const nlohmann::json& parts);
};

}  // namespace Engine
