#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/audio/AudioClipLoader.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/platform/sdl/SdlAudioDevice.h"

// A real clip of the game through SDL_mixer on SDL's dummy audio driver: it plays to its end and
// its channel is free again.
TEST(SdlAudioDevice, PlaysARealClipToItsEnd) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Engine::SdlAudioDevice device;
    std::string error;
    ASSERT_TRUE(device.Open(error)) << error;
    Engine::AudioDevice::SetCurrent(&device);
    auto clip = Engine::AudioClipLoader::Load(
        std::string(ZENTREL_ASSET_DIR) + "/audio/clips/button_click_1.wav", "click");
    ASSERT_NE(clip, nullptr);
    ASSERT_GT(clip->length, 0.0f);

    Engine::Runtime::Get().Reset();
    auto& source = Engine::Runtime::scene().CreateGameObject("s").AddComponent<Engine::AudioSource>();
    source.clip = clip;
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_GE(source.voice, 0);
    const int voice = source.voice;
    EXPECT_TRUE(device.IsPlaying(voice));
    auto start = std::chrono::steady_clock::now();
    while (source.isPlaying() &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        Engine::Runtime::Get().Step(0.01f);
    }
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FALSE(device.IsPlaying(voice));
    double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(elapsed, clip->length * 0.5);
    Engine::Runtime::Get().Reset();
    Engine::AudioDevice::SetCurrent(nullptr);
}

// With no sound device to be had, opening fails with a reason and the sound libraries print
// nothing of their own: the game falls back to silence quietly.
TEST(SdlAudioDevice, NoDeviceFailsQuietlyWithAReason) {
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    setenv("AUDIODEV", "hw:97,0", 1);
    Engine::SdlAudioDevice device;
    std::string error;
    ::testing::internal::CaptureStderr();
    const bool opened = device.Open(error);
    const std::string printed = ::testing::internal::GetCapturedStderr();
    unsetenv("AUDIODEV");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (opened) GTEST_SKIP() << "this machine has a sound card 97";
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(printed, "");
}
