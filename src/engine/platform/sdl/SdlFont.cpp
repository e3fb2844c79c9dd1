/*
 * Turns UTF-8 text into an image of one coverage byte per pixel, using SDL_ttf. Open has to
 * succeed before Render yields anything; Render then asks Face for a font of the wanted weight and
 * size, which comes from a small cache or is opened from its file. Each line of text is drawn to a
 * surface of its own, and the surfaces' alpha is copied into one image.
 */
#include "engine/platform/sdl/SdlFont.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <vector>

#include "engine/core/AssetDir.h"

namespace Engine {

SdlFont::~SdlFont() {
    Close();
}

bool SdlFont::Open(const std::filesystem::path& regular, const std::filesystem::path& bold,
                   std::string& error) {
    Close();
    // SDL_ttf counts its users, so each font starts and stops it for itself.
    if (TTF_Init() != 0) {
        error = std::string("the font library did not start: ") + TTF_GetError();
        return false;
    }
    ttfStarted_ = true;
    regular_ = regular;
    bold_ = bold;
    // Size 16 serves to prove that each file opens; both faces then stay in the cache.
    for (bool b : {false, true})
        if (!Face(b, 16)) {
            // The message is built before Close, whose library calls could disturb the error text.
            error = (b ? bold_ : regular_).string() + ": cannot be opened as a font (" +
                    TTF_GetError() + ")";
            Close();
            return false;
        }
    return true;
}

bool SdlFont::OpenDefault(std::string& error) {
    const std::filesystem::path dir = AssetDir::Root() / "fonts";
    return Open(dir / "DejaVuSans.ttf", dir / "DejaVuSans-Bold.ttf", error);
}

void SdlFont::Close() {
    // Fonts must be closed while SDL_ttf still runs, so TTF_Quit comes last. The flag pairs it
    // with one TTF_Init, and a second Close does nothing.
    for (auto& [key, face] : faces_) TTF_CloseFont(face.font);
    faces_.clear();
    if (ttfStarted_) TTF_Quit();
    ttfStarted_ = false;
}

_TTF_Font* SdlFont::Face(bool bold, int pixelSize) {
    auto key = std::make_pair(bold, pixelSize);
    if (auto it = faces_.find(key); it != faces_.end()) {
        it->second.lastUsed = ++uses_;
        return it->second.font;
    }
    // Opened before anything is evicted, so a file that fails to open costs the cache nothing.
    TTF_Font* f = TTF_OpenFont((bold ? bold_ : regular_).string().c_str(), pixelSize);
    if (!f) return nullptr;
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    // The lowest use number marks the face idle longest. Evicting it ends any pointer Face
    // returned for it earlier, so callers must not keep one across calls.
    if (faces_.size() >= kMostFaces) {
        auto oldest = std::min_element(
            faces_.begin(), faces_.end(),
            [](const auto& a, const auto& b) { return a.second.lastUsed < b.second.lastUsed; });
        TTF_CloseFont(oldest->second.font);
        faces_.erase(oldest);
    }
    faces_[key] = {f, ++uses_};
    return f;
}

bool SdlFont::Render(std::string_view utf8, int pixelSize, bool bold, Align align, TextImage& out) {
    out = TextImage{};
    if (!ttfStarted_ || pixelSize <= 0 || utf8.empty()) return false;
    TTF_Font* font = Face(bold, pixelSize);
    if (!font) return false;
    // One surface per line, stacked at the font's line spacing.
    std::vector<SDL_Surface*> lines;
    size_t start = 0;
    // The <= lets a trailing newline count as a line: "a\n" has size 2, so start goes 0, 2, 3 and
    // two lines result.
    while (start <= utf8.size()) {
        const size_t end = std::min(utf8.find('\n', start), utf8.size());
        const std::string line(utf8.substr(start, end - start));
        SDL_Surface* s = nullptr;
        if (!line.empty()) {
            SDL_Surface* rendered =
                TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
            if (rendered) {
                s = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
                SDL_FreeSurface(rendered);
            }
        }
        // An empty or failed line is kept as null, so later lines hold their vertical place.
        lines.push_back(s);
        start = end + 1;
    }
    const int skip = TTF_FontLineSkip(font);
    int width = 0;
    for (SDL_Surface* s : lines)
        if (s) width = std::max(width, s->w);
    const int height = skip * static_cast<int>(lines.size() - 1) + TTF_FontHeight(font);
    bool any = false;
    if (width > 0 && height > 0) {
        out.width = width;
        out.height = height;
        out.baseline = TTF_FontAscent(font);
        out.alpha.assign(static_cast<size_t>(width) * height, 0);
        for (size_t i = 0; i < lines.size(); ++i) {
            SDL_Surface* s = lines[i];
            if (!s) continue;
            any = true;
            const int x0 = align == Align::Left    ? 0
                           : align == Align::Right ? width - s->w
                                                   : (width - s->w) / 2;
            const int y0 = static_cast<int>(i) * skip;
            SDL_LockSurface(s);
            for (int y = 0; y < s->h && y0 + y < height; ++y) {
                const auto* row = reinterpret_cast<const uint32_t*>(
                    static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
                uint8_t* dst = out.alpha.data() + static_cast<size_t>(y0 + y) * width + x0;
                // The text is drawn in white, so only alpha, the top byte of ARGB8888, carries the
                // shape.
                for (int x = 0; x < s->w; ++x) dst[x] = static_cast<uint8_t>(row[x] >> 24);
            }
            SDL_UnlockSurface(s);
        }
    }
    for (SDL_Surface* s : lines)
        if (s) SDL_FreeSurface(s);
    if (!any) out = TextImage{};
    return any;
}

}  // namespace Engine
