#pragma once

#include <filesystem>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace Engine {

// Reads a WAV file's header for its length; the sound data itself is the backend's business.
class AudioClipLoader {
public:
    // None when the file is missing or not a PCM WAV file.
    static std::shared_ptr<AudioClip> Load(const std::filesystem::path& file, std::string name);
};

}  // namespace Engine
