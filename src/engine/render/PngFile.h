#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Bitmap.h"

namespace Engine {

// Writes RGBA PNG files. The pixels go into stored (uncompressed) deflate blocks: the files are
// large but the encoder is a page long and needs no compression library. Screenshots are for
// tests and tools, so size does not matter here.
class PngFile {
public:
    // The whole file in memory, straight (not premultiplied) alpha.
    static std::vector<uint8_t> Encode(const Bitmap& image);
    // Answers false with a reason when the file cannot be written.
    static bool Write(const std::string& path, const Bitmap& image, std::string* error = nullptr);

    static uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0);
    static uint32_t Adler32(const uint8_t* data, size_t size, uint32_t adler = 1);
};

}  // namespace Engine
