/*
 * Finds a WAV file's play length by walking its RIFF chunks without reading the samples. The fmt
 * chunk gives the bytes per second, and the data chunk's size divided by that gives the seconds.
 */
#include "engine/audio/AudioClipLoader.h"

#include <cstdint>
#include <cstring>
#include <fstream>

namespace Engine {

namespace {

// WAV numbers are little-endian; building them byte by byte gives the same value on every host.
uint32_t U32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t U16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }

}  // namespace

std::shared_ptr<AudioClip> AudioClipLoader::Load(const std::filesystem::path& file,
                                                 std::string name) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;
    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), 12) || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0)
        return nullptr;
    uint32_t byteRate = 0;
    unsigned char chunk[8];
    while (in.read(reinterpret_cast<char*>(chunk), 8)) {
        uint32_t size = U32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            unsigned char fmt[16];
            if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return nullptr;
            if (U16(fmt) != 1) return nullptr;  // PCM only
            byteRate = U32(fmt + 8);
            // Skips the rest of a longer fmt chunk, and the pad byte after an odd size: 18 skips
            // 2.
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // Without an earlier fmt chunk, or with a rate of zero, there is nothing to divide by.
            if (byteRate == 0) return nullptr;
            auto clip = std::make_shared<AudioClip>();
            clip->name = std::move(name);
            clip->path = file.string();
            // 176400 bytes at 88200 bytes per second give 2 seconds.
            clip->length = static_cast<float>(size) / static_cast<float>(byteRate);
            return clip;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return nullptr;
}

}  // namespace Engine
