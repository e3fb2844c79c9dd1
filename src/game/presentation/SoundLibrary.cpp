/*
 * Reads the JSON files of a settings folder into named sound settings, then loads the clips that
 * these mention. Settings come first, because only they tell which clips are needed. A file or
 * clip that fails is logged and skipped, so one bad asset does not cost the others.
 */
#include "game/presentation/SoundLibrary.h"

#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClipLoader.h"
#include "game/utils/DebugUtils.h"

namespace Zentrel {

void SoundLibrary::Load(const std::filesystem::path& audioRoot) {
    namespace fs = std::filesystem;
    const fs::path folder = audioRoot / "settings";
    std::error_code ec;
    // A missing folder leaves the library empty, and each Find then returns null.
    if (!fs::is_directory(folder, ec)) return;
    // A set, so that a clip named by several settings is loaded only once.
    std::set<std::string> clipNames;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        // With exceptions turned off, bad JSON comes back as a discarded value, which the next
        // check catches.
        nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        if (j.is_discarded() || !j.is_object()) {
            Halvek::Utils::DebugUtils::LogError("Sound settings " + entry.path().string() +
                                                " are not valid JSON");
            continue;
        }
        auto s = std::make_unique<AudioSourceSettings>();
        // The file name without its extension is the key for Find: "jump.json" is found as "jump".
        s->name = entry.path().stem().string();
        s->audioClips = j.value("audioClips", std::vector<std::string>{});
        s->audioMixerGroup = j.value("audioMixerGroup", std::string("SFX"));
        s->mute = j.value("mute", false);
        s->loop = j.value("loop", false);
        s->volume = j.value("volume", 1.0f);
        s->pitch = j.value("pitch", 1.0f);
        for (auto& c : s->audioClips) clipNames.insert(c);
        settings_[s->name] = std::move(s);
    }
    for (const auto& name : clipNames)
        if (auto clip = Engine::AudioClipLoader::Load(audioRoot / name, name))
            clips_.push_back(clip);
        else
            Halvek::Utils::DebugUtils::LogError("Sound clip " + name + " cannot be read");
}

// The library keeps ownership; the pointer is valid only as long as the library holds that entry.
const AudioSourceSettings* SoundLibrary::Find(const std::string& name) const {
    auto it = settings_.find(name);
    return it == settings_.end() ? nullptr : it->second.get();
}

}  // namespace Zentrel
