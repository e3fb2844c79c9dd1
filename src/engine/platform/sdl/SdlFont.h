#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "engine/render/FontRasterizer.h"

struct _TTF_Font;

namespace Engine {

// The font rasteriser of the SDL backend: SDL_ttf over the game's TrueType files (a regular and a
// bold face). Faces are opened once per pixel size and kept.
class SdlFont : public FontRasterizer {
public:
    SdlFont() = default;
    ~SdlFont() override;
    SdlFont(const SdlFont&) = delete;
    SdlFont& operator=(const SdlFont&) = delete;

    // Starts SDL_ttf and checks that both files open; answers false with a reason otherwise.
    bool Open(const std::filesystem::path& regular, const std::filesystem::path& bold,
              std::string& error);
    // The shipped DejaVu Sans pair in assets/fonts.
    bool OpenDefault(std::string& error);
    void Close();

    bool Render(std::string_view utf8, int pixelSize, bool bold, Align align,
                TextImage& out) override;

private:
    _TTF_Font* Face(bool bold, int pixelSize);

    std::filesystem::path regular_, bold_;
    // The faces opened, each with when it was last used: a text that grows or shrinks asks for a
    // new size each frame, so only the most recently used few are kept open.
    struct OpenFace {
        _TTF_Font* font = nullptr;
        uint64_t lastUsed = 0;
    };
    static constexpr size_t kMostFaces = 8;
    std::map<std::pair<bool, int>, OpenFace> faces_;
    uint64_t uses_ = 0;
    bool ttfStarted_ = false;
};

}  // namespace Engine
