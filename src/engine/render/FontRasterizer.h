#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace Engine {

// Text as coverage: one byte per pixel, rows from the top. `baseline` is the distance in pixels
// from the top row to the first line's baseline.
struct TextImage {
    int width = 0;
    int height = 0;
    int baseline = 0;
    std::vector<uint8_t> alpha;
};

// Renders text to coverage images. The engine draws with it but does not know the font library:
// the SDL backend provides the implementation, tests may provide their own.
class FontRasterizer {
public:
    enum class Align { Left, Center, Right };

    virtual ~FontRasterizer() = default;
    // Renders UTF-8 text at an em height of `pixelSize` pixels; lines break at "\n" and line up
    // by `align`. Answers false (and leaves `out` empty) when nothing can be drawn.
    virtual bool Render(std::string_view utf8, int pixelSize, bool bold, Align align,
                        TextImage& out) = 0;
};

}  // namespace Engine
