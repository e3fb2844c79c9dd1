#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "game/board/SoundTable.h"
#include "game/presentation/AudioSourceSettings.h"

namespace Zentrel {

// The sound settings of assets/audio/settings and the clips they name, loaded once per run.
class SoundLibrary : public SoundTable {
public:
    // Reads every settings file of the folder; clips are looked up relative to audioRoot.
    void Load(const std::filesystem::path& audioRoot);
    const AudioSourceSettings* Find(const std::string& name) const override;
    const std::vector<std::shared_ptr<const Engine::AudioClip>>& clips() const { return clips_; }

private:
    std::map<std::string, std::unique_ptr<AudioSourceSettings>> settings_;
    std::vector<std::shared_ptr<const Engine::AudioClip>> clips_;
};

}  // namespace Zentrel
