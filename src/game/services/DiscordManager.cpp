/*
 * Publishes the current level as presence status. FixedUpdate thins the physics steps down to one
 * Step on a due frame, and Step creates the client when there is none, pumps its callbacks, then
 * sends the text and image. Failures are kept in hasErrored and never thrown, so the game carries
 * on. Loading the settings is separate and does throw.
 */
#include "game/services/DiscordManager.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/AssetDir.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/services/SaveManager.h"
#include "game/state/PlayState.h"

namespace Zentrel {

DiscordManager::Settings DiscordManager::Settings::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    // end() stands for both a missing key and a root that is not an object, so the lookups are
    // safe before the root has been checked.
    auto id = j.is_object() ? j.find("clientID") : j.end();
    auto image = j.is_object() ? j.find("largeImage") : j.end();
    // An application id is a positive 64-bit signed number.
    const bool idValid = id != j.end() && id->is_number_integer() &&
                         !(id->is_number_unsigned() && id->get<uint64_t>() > INT64_MAX) &&
                         id->get<int64_t>() > 0;
    if (j.is_discarded() || !j.is_object() || !idValid || image == j.end() || !image->is_string())
        throw std::runtime_error(file.string() +
                                 ": expected {\"clientID\": <positive integer>, \"largeImage\": "
                                 "<text>}");
    Settings s;
    s.clientID = id->get<int64_t>();
    s.largeImage = image->get<std::string>();
    return s;
}

std::filesystem::path DiscordManager::Settings::DefaultFile() {
    return Engine::AssetDir::Root() / "services" / "presence.json";
}

// Must come before the first Step, which creates the client from clientID. A later change of
// largeImage still shows, as it is read on each update.
void DiscordManager::Apply(const Settings& settings) {
    clientID = settings.clientID;
    largeImage = settings.largeImage;
}

void DiscordManager::Awake() {
    gameObject().scene().DontDestroyOnLoad(gameObject());
}

std::string DiscordManager::StateText(const std::string& levelString, int levelIndex) {
    if (levelIndex == 0) return "Opening";
    // Pads to two digits: 7 gives "07", 123 stays "123". Sixteen bytes hold any 32-bit int.
    char number[16];
    std::snprintf(number, sizeof(number), "%02d", levelIndex);
    return levelString + " " + number;
}

void DiscordManager::FixedUpdate() {
    const uint64_t frame = Engine::Time::frameCount();
    // With two physics steps in frame 40, the first runs Step and the second stops here.
    if (frame % kFrameInterval != 0 || frame == lastFrame_) return;
    lastFrame_ = frame;
    Step();
}

void DiscordManager::Step() {
    if (!hasStarted) {
        Engine::PresenceClient::Result result = Engine::PresenceClient::Result::Ok;
        client_ = Engine::PresenceClient::Create(clientID, result);
        if (!client_ || result != Engine::PresenceClient::Result::Ok) {
            // Dropping the client and leaving hasStarted false makes the next due frame try again.
            client_.reset();
            hasErrored = true;
            return;
        }
        hasStarted = true;
    }
    levelString = SaveManager::demoBuild ? "Demo" : "Level";
    // Rebuilt on each step, so a level change needs no notification.
    stateText = StateText(levelString, PlayState::levelIndex);
    hasErrored = false;
    // The null test covers a step after OnDestroy, which drops the client but leaves hasStarted
    // set.
    if (!client_ || client_->RunCallbacks() != Engine::PresenceClient::Result::Ok) {
        hasErrored = true;
        return;
    }
    // The result is ignored, so hasErrored reflects only creation and callbacks.
    client_->UpdateActivity({stateText, largeImage}, [](Engine::PresenceClient::Result) {});
}

void DiscordManager::OnDestroy() {
    client_.reset();
}

}  // namespace Zentrel
