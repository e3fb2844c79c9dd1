#pragma once

#include <string>
#include <string_view>

#include "engine/render/DrawList.h"
#include "engine/render/FontRasterizer.h"
#include "engine/render/Sprite.h"

namespace Engine {

// How a text item is drawn: the pixel size its image is rendered at, how its lines line up, a key
// that names the image in a cache, and where the image goes. Every drawing target lays text out
// through this, so they agree.
struct TextQuad {
    int pixelSize = 0;
    FontRasterizer::Align align = FontRasterizer::Align::Center;
    std::string key;

    // Answers false when the item draws nothing (no text, or a size out of range).
    static bool For(const DrawItem& item, TextQuad& out);
    // The part of a key that names the text whatever its size: a prefix of the key.
    static std::string_view WithoutSize(std::string_view key);
    // Renders the text as a sprite: white, premultiplied, one texel of clear border. Answers false
    // when the rasteriser draws nothing.
    bool Render(FontRasterizer& fonts, const DrawItem& item, Sprite& out) const;
    // The sprite item that draws `sprite` (made by Render) in the item's rectangle.
    static DrawItem Place(const DrawItem& item, const Sprite& sprite);
};

}  // namespace Engine
