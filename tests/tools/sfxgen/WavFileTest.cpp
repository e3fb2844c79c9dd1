/*
 * Checks the WAV reader and writer through real files in a folder made for each test and removed
 * after it. Clips are saved and loaded again to compare format, samples, loop flag and exact size,
 * and damaged copies of a good file must make Load throw. Quantise is checked by itself, without a
 * file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "../../../tools/sfxgen/WavFile.h"
#include "TestFolder.h"

namespace Sfxgen {
namespace {

namespace fs = std::filesystem;

class WavFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = Zentrel::Testing::MakeTestFolder("sfxgen-wav");
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path folder_;
};

TEST_F(WavFileTest, SavedClipsReadBackWithTheirFormatSamplesAndLoopFlag) {
    for (bool loop : {false, true}) {
        for (int channels : {1, 2}) {
            WavFile wav;
            wav.sampleRate = 22050;
            wav.channels = channels;
            wav.loop = loop;
            // Ten samples divide evenly into one or two channels, and both ends of the 16-bit
            // range are among them.
            wav.samples = {0, 1, -1, 32767, -32768, 1234, -4321, 0, 7, -7};
            fs::path path = folder_ / "clip.wav";
            wav.Save(path);

            WavFile back = WavFile::Load(path);
            EXPECT_EQ(back.sampleRate, 22050);
            EXPECT_EQ(back.channels, channels);
            EXPECT_EQ(back.loop, loop);
            EXPECT_EQ(back.samples, wav.samples);
            // Ten samples of two bytes make the 20, so a looping clip takes 132 bytes.
            EXPECT_EQ(fs::file_size(path),
                      44u + 20u + (loop ? 68u : 0u));  // header, data, sampler chunk
            EXPECT_DOUBLE_EQ(back.Seconds(), 10.0 / channels / 22050.0);
        }
    }
}

TEST_F(WavFileTest, QuantiseRoundsAndHoldsAtFullScale) {
    EXPECT_EQ(WavFile::Quantise({0.0, 0.5, -0.5, 1.0, -1.0, 1.7, -3.0, 1.0 / 65534.0}),
              (std::vector<std::int16_t>{0, 16384, -16384, 32767, -32767, 32767, -32767, 1}));
}

TEST_F(WavFileTest, AnythingButSixteenBitPcmIsRefused) {
    WavFile wav;
    wav.samples = {1, 2, 3, 4};
    fs::path path = folder_ / "clip.wav";
    wav.Save(path);
    std::string bytes;
    {
        // The block closes the reader before the same path is rewritten.
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    auto rewrite = [&](std::string changed) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << changed;
    };
    std::string eightBit = bytes;
    eightBit[34] = 8;  // bits per sample
    // Losing three bytes leaves the file shorter than its headers say.
    std::string cut = bytes.substr(0, bytes.size() - 3);
    std::string notWave = bytes;
    notWave[8] = 'X';
    for (const std::string& broken : {eightBit, cut, notWave, std::string("RIFF")}) {
        rewrite(broken);
        EXPECT_THROW(WavFile::Load(path), std::runtime_error);
    }
    EXPECT_THROW(WavFile::Load(folder_ / "missing.wav"), std::runtime_error);
}

}  // namespace
}  // namespace Sfxgen
