/*
 * Converts clips between samples in memory and the bytes of a 16-bit PCM WAV file. Save builds the
 * whole file in a byte vector, with a sampler chunk only for a looping clip, and writes it in one
 * go. Load reads the whole file, walks its chunks in whatever order they come, skips the ones it
 * doesn't know and throws on malformed input. The small Put and Get helpers fix the byte order for
 * both directions.
 */
#include "WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace Sfxgen {

namespace {

// WAV is little-endian throughout; bytes are put together by hand so the host's order never
// matters.
void Put16(std::vector<unsigned char>& out, std::uint32_t value) {
    out.push_back(static_cast<unsigned char>(value & 0xFF));
    out.push_back(static_cast<unsigned char>((value >> 8) & 0xFF));
}

void Put32(std::vector<unsigned char>& out, std::uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// Copies exactly four characters, without the terminating zero, so a tag must be at least that
// long.
void PutTag(std::vector<unsigned char>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

std::uint32_t Get16(const unsigned char* p) {
    return p[0] | (p[1] << 8);
}

std::uint32_t Get32(const unsigned char* p) {
    return Get16(p) | (Get16(p + 2) << 16);
}

}  // namespace

// Scales both signs by 32767, so -1.0 becomes -32767 and -32768 is never produced. Halves round
// away from zero: 0.5 gives 16383.5 and is stored as 16384.
std::vector<std::int16_t> WavFile::Quantise(const std::vector<double>& samples) {
    std::vector<std::int16_t> out;
    out.reserve(samples.size());
    for (double sample : samples) {
        double scaled = std::round(std::clamp(sample, -1.0, 1.0) * 32767.0);
        out.push_back(static_cast<std::int16_t>(scaled));
    }
    return out;
}

// samples counts every channel, so it is divided by the channel count first: 88200 stereo samples
// at 44100 Hz last one second.
double WavFile::Seconds() const {
    return static_cast<double>(samples.size()) / channels / sampleRate;
}

void WavFile::Save(const std::filesystem::path& path) const {
    std::vector<unsigned char> smpl;
    if (loop) {
        // A loop position counts frames, not single samples. The fields below, 15 of 4 bytes each,
        // make a 60-byte body: 36 bytes of header and 24 for the one loop.
        std::uint32_t frames = static_cast<std::uint32_t>(samples.size() / channels);
        Put32(smpl, 0);                                             // manufacturer
        Put32(smpl, 0);                                             // product
        Put32(smpl, static_cast<std::uint32_t>(1e9 / sampleRate));  // sample period in ns
        Put32(smpl, 60);                                            // unity note: middle C
        Put32(smpl, 0);                                             // pitch fraction
        Put32(smpl, 0);                                             // SMPTE format
        Put32(smpl, 0);                                             // SMPTE offset
        Put32(smpl, 1);                                             // one loop
        Put32(smpl, 0);                                             // no extra sampler data
        Put32(smpl, 0);                                             // loop id
        Put32(smpl, 0);                                             // forward loop
        Put32(smpl, 0);                                             // first frame
        // Without the test for zero, an empty clip would wrap round to 4294967295.
        Put32(smpl, frames > 0 ? frames - 1 : 0);                   // last frame, inclusive
        Put32(smpl, 0);                                             // fraction
        Put32(smpl, 0);                                             // endless
    }
    auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<unsigned char> out;
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own 8-byte header: "WAVE", the format chunk's header and body,
    // the optional sampler chunk, the data header and the samples. 100 mono samples give 4 + 24 +
    // 8 + 200 = 236, or 304 with a loop. Any chunk added below must be counted here too.
    Put32(out, 4 + 8 + 16 + (smpl.empty() ? 0 : 8 + static_cast<std::uint32_t>(smpl.size())) + 8 +
                   dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, static_cast<std::uint32_t>(channels));
    Put32(out, static_cast<std::uint32_t>(sampleRate));
    Put32(out, static_cast<std::uint32_t>(sampleRate * channels * 2));
    Put16(out, static_cast<std::uint32_t>(channels * 2));
    Put16(out, 16);
    if (!smpl.empty()) {
        PutTag(out, "smpl");
        Put32(out, static_cast<std::uint32_t>(smpl.size()));
        out.insert(out.end(), smpl.begin(), smpl.end());
    }
    // Both the sampler body and the data have even lengths, so no padding byte is needed.
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (std::int16_t sample : samples) Put16(out, static_cast<std::uint16_t>(sample));

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    // If the open failed, the stream is already in a failed state and this does nothing, so the
    // one check below covers both.
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    if (!file) throw std::runtime_error(path.string() + ": cannot be written");
}

WavFile WavFile::Load(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error(path.string() + ": cannot be read");
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)),
                                     std::istreambuf_iterator<char>());
    // Only builds the exception; the caller has to throw it.
    auto bad = [&](const std::string& why) {
        return std::runtime_error(path.string() + ": " + why);
    };
    // The length is tested first, so that a short or empty file is never compared past its end.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        throw bad("not a WAV file");
    }
    WavFile wav;
    bool haveFormat = false;
    bool haveData = false;
    std::size_t at = 12;
    // Fewer than 8 bytes left over cannot hold a chunk header and are ignored.
    while (at + 8 <= bytes.size()) {
        const unsigned char* chunk = bytes.data() + at;
        std::size_t size = Get32(chunk + 4);
        // Checked before any body is read, so the branches below need only test for their own
        // minimum size.
        if (at + 8 + size > bytes.size()) throw bad("a chunk runs past the end of the file");
        const unsigned char* body = chunk + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16) throw bad("short format chunk");
            if (Get16(body) != 1 || Get16(body + 14) != 16) throw bad("not 16-bit PCM");
            wav.channels = static_cast<int>(Get16(body + 2));
            wav.sampleRate = static_cast<int>(Get32(body + 4));
            if (wav.channels < 1 || wav.sampleRate < 1) throw bad("bad format chunk");
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // An odd last byte is dropped by the division.
            wav.samples.resize(size / 2);
            for (std::size_t i = 0; i < wav.samples.size(); ++i) {
                // The cast brings the sign back: 0xFFFF becomes -1.
                wav.samples[i] = static_cast<std::int16_t>(Get16(body + 2 * i));
            }
            haveData = true;
        } else if (std::memcmp(chunk, "smpl", 4) == 0) {
            // The loop count sits at offset 28, after seven 4-byte fields. Only the count is
            // looked at, not where the loop starts or ends.
            wav.loop = size >= 36 && Get32(body + 28) > 0;
        }
        // A 5-byte body moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);  // chunks are padded to an even length
    }
    if (!haveFormat || !haveData) throw bad("missing format or data chunk");
    // Has to follow the check above: once a format chunk has been seen, channels is at least 1.
    // Five samples in two channels are refused here.
    if (wav.samples.size() % wav.channels != 0) throw bad("data ends inside a frame");
    return wav;
}

}  // namespace Sfxgen
