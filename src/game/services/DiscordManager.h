#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/presence/PresenceClient.h"

namespace Zentrel {

// Keeps the player's status in the desktop chat client current ("Level 07", or "Opening" before the
// first level), every 20th frame. Without a desktop client the game runs as ever: creating the
// presence client is simply tried again 20 frames later. Lives for the whole run.
class DiscordManager : public Engine::Component {
public:
    static constexpr uint64_t kFrameInterval = 20;

    // Design-time values (assets/services/presence.json).
    struct Settings {
        int64_t clientID = 0;
        std::string largeImage;
        // Throws std::runtime_error naming the file when it cannot be read.
        static Settings Load(const std::filesystem::path& file);
        static std::filesystem::path DefaultFile();
    };

    int64_t clientID = 0;
    std::string largeImage;
    bool hasStarted = false;
    // The last attempt failed; for the curious only.
    bool hasErrored = false;
    std::string stateText;
    std::string levelString = "Level";

    void Apply(const Settings& settings);

    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    // "Level 07", "Demo 03"; "Opening" while no level has started (levelIndex 0).
    static std::string StateText(const std::string& levelString, int levelIndex);

private:
    void Step();

    std::unique_ptr<Engine::PresenceClient> client_;
    // A frame can hold several physics steps; the status is looked at once per frame.
    uint64_t lastFrame_ = UINT64_MAX;
};

}  // namespace Zentrel
