#pragma once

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
    std::map<std::pair<bool, int>, _TTF_Font*> faces_;
    bool ttfStarted_ = false;
};

}  // namespace Engine
