#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Bitmap.h"

namespace Engine {

// Writes RGBA PNG files through libpng, which filters each row and deflates the whole: a
// screenshot of the game is a few hundred kilobytes rather than its raw eight megabytes.
class PngFile {
public:
    // The whole file in memory, straight (not premultiplied) alpha; empty when libpng refuses.
    static std::vector<uint8_t> Encode(const Bitmap& image, std::string* error = nullptr);
    // Answers false with a reason when the file cannot be written.
    static bool Write(const std::string& path, const Bitmap& image, std::string* error = nullptr);
};

}  // namespace Engine
