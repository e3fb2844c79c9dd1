#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace Sfxgen {

// A 16-bit PCM WAV file in memory. A looping clip carries a sampler chunk ("smpl") whose one loop
// spans the whole clip, so that other tools, and the check, know that its end runs on into its
// start.
class WavFile {
public:
    int sampleRate = 44100;
    int channels = 1;
    bool loop = false;
    std::vector<std::int16_t> samples;  // interleaved when there is more than one channel

    // Rounds samples in -1..1 to 16 bits; anything beyond is held at full scale.
    static std::vector<std::int16_t> Quantise(const std::vector<double>& samples);

    // Writes the file; throws std::runtime_error when it cannot.
    void Save(const std::filesystem::path& path) const;

    // Reads a 16-bit PCM file; throws std::runtime_error for anything else.
    static WavFile Load(const std::filesystem::path& path);

    double Seconds() const;
};

}  // namespace Sfxgen
