/*
 * Encodes a bitmap to PNG bytes in memory and writes them to disk in one go. The file is opened
 * only after encoding has succeeded, so a picture that cannot be encoded leaves an existing file
 * untouched.
 */
#include "engine/render/PngFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include <png.h>

namespace Engine {

std::vector<uint8_t> PngFile::Encode(const Bitmap& image, std::string* error) {
    const int w = image.width(), h = image.height();
    std::vector<uint8_t> rgba;
    // Both factors are widened before multiplying, so the byte count is not computed in int.
    rgba.reserve(4 * static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgba32 p = image.StraightAt(x, y);
            rgba.insert(rgba.end(), {p.r, p.g, p.b, p.a});
        }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(w);
    png.height = static_cast<png_uint_32>(h);
    png.format = PNG_FORMAT_RGBA;
    // A first call with no buffer answers the size, the second writes.
    png_alloc_size_t size = 0;
    std::vector<uint8_t> out;
    // The row stride of 0 tells libpng that the rows are tightly packed, as the loop above leaves
    // them.
    if (png_image_write_to_memory(&png, nullptr, &size, 0, rgba.data(), 0, nullptr)) {
        out.resize(size);
        // On failure the buffer is emptied, because an empty result is how callers recognise an
        // error; on success it is cut to the size libpng reports.
        if (!png_image_write_to_memory(&png, out.data(), &size, 0, rgba.data(), 0, nullptr))
            out.clear();
        else
            out.resize(size);
    }
    if (out.empty() && error)
        *error = std::string("the picture cannot be encoded (") + png.message + ")";
    png_image_free(&png);
    return out;
}

bool PngFile::Write(const std::string& path, const Bitmap& image, std::string* error) {
    if (image.empty()) {
        if (error) *error = path + ": the image is empty";
        return false;
    }
    std::string why;
    const std::vector<uint8_t> bytes = Encode(image, &why);
    if (bytes.empty()) {
        if (error) *error = path + ": " + why;
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out)
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    // A failed open skips the write above and is reported here too.
    if (!out) {
        if (error) *error = path + ": cannot be written (" + std::strerror(errno) + ")";
        return false;
    }
    return true;
}

}  // namespace Engine
