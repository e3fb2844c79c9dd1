/*
 * Passes the game's saved values between typed getters and setters and a preferences store, and
 * shows the data folder's messages on the board. Init chooses the key texts and then sets the
 * store pointer; each getter and setter hands its key to one of four private helpers, which check
 * that pointer before using it. The claim on the data folder is tracked apart from the store, so
 * Detach does not release it.
 */
#include "game/services/SaveManager.h"

#include "engine/core/Log.h"
#include "engine/prefs/DataFolder.h"
#include "game/state/BoardMessage.h"

namespace Zentrel {

SaveManager::Keys SaveManager::keys;
Engine::PreferencesStore* SaveManager::store = nullptr;

// These references are bound to the members of keys, so they show the new texts as soon as Init or
// Detach assigns to it. That holds because keys is assigned in place and stays the same object.
const std::string& SaveManager::musicStatus = keys.musicStatus;
const std::string& SaveManager::soundStatus = keys.soundStatus;
const std::string& SaveManager::gridLines = keys.gridLines;
const std::string& SaveManager::currentLevel = keys.currentLevel;
const std::string& SaveManager::lastLevel = keys.lastLevel;
const std::string& SaveManager::allPuzzlesFinished = keys.allPuzzlesFinished;

bool SaveManager::demoBuild = false;
bool SaveManager::testBuild = false;

void SaveManager::Init(Engine::PreferencesStore& preferences, BuildSettings settings) {
    demoBuild = settings.demoBuild;
    testBuild = settings.testBuild;
    // The prefixes below are added to whatever the keys hold, so without this reset a second Init
    // of a test build would give "TestTestLastLevel".
    keys = Keys{};
    if (demoBuild) {
        keys.lastLevel = "DemoLastLevel";
        keys.currentLevel = "DemoCurrentLevel";
    }
    // After the demo switch, so that a demo test build gets "TestDemoCurrentLevel".
    if (testBuild) {
        keys.lastLevel = "Test" + keys.lastLevel;
        keys.currentLevel = "Test" + keys.currentLevel;
        keys.allPuzzlesFinished = "Test" + keys.allPuzzlesFinished;
    }
    store = &preferences;
}

void SaveManager::Init(Engine::PreferencesStore& preferences) {
    Init(preferences, BuildSettings{});
}

bool SaveManager::ClaimDataFolder(const std::filesystem::path& folder) {
    using Engine::DataFolder;
    // Both handlers are set before Claim runs, so a line told during the claim already has a way
    // to the board. A line without an owner is just shown; one with an owner is held under that
    // name until onWithdraw releases the same name.
    DataFolder::onScreen = [](std::string_view owner, const std::string& line) {
        if (owner.empty())
            BoardMessage::Show(line, true);
        else
            BoardMessage::Hold(std::string(owner), line, true);
    };
    DataFolder::onWithdraw = [](std::string_view owner) {
        BoardMessage::Release(std::string(owner));
    };
    // claimed_ means that this folder was asked for, not that the claim succeeded, so a repeated
    // call takes its answer from HeldElsewhere instead of claiming again.
    if (claimed_ && claimedFolder_ == folder) {
        DataFolder::ShowAgain();
        return !DataFolder::HeldElsewhere();
    }
    claimed_ = true;
    claimedFolder_ = folder;
    return DataFolder::Claim(folder);
}

// Forgetting the folder makes the next ClaimDataFolder claim it anew, even when the path is the
// same.
void SaveManager::ReleaseDataFolder() {
    Engine::DataFolder::Release();
    claimed_ = false;
    claimedFolder_.clear();
}

void SaveManager::Detach() {
    store = nullptr;
    keys = Keys{};
}

int SaveManager::GetMusicStatus() {
    return GetInt(keys.musicStatus, kDefaultMusicStatus);
}
void SaveManager::SetMusicStatus(int status) {
    SetInt(keys.musicStatus, status);
}
int SaveManager::GetSoundStatus() {
    return GetInt(keys.soundStatus, kDefaultSoundStatus);
}
void SaveManager::SetSoundStatus(int status) {
    SetInt(keys.soundStatus, status);
}
int SaveManager::GetGridLines() {
    return GetInt(keys.gridLines, kDefaultGridLines);
}
void SaveManager::SetGridLines(int style) {
    SetInt(keys.gridLines, style);
}
int SaveManager::GetCurrentLevel() {
    return GetInt(keys.currentLevel, kDefaultCurrentLevel);
}
void SaveManager::SetCurrentLevel(int level) {
    SetInt(keys.currentLevel, level);
}
int SaveManager::GetLastLevel() {
    return GetInt(keys.lastLevel, kDefaultLastLevel);
}
void SaveManager::SetLastLevel(int level) {
    SetInt(keys.lastLevel, level);
}

bool SaveManager::GetAllPuzzlesFinished() {
    return GetBool(keys.allPuzzlesFinished, kDefaultAllPuzzlesFinished);
}

void SaveManager::SetAllPuzzlesFinished(bool finished) {
    SetBool(keys.allPuzzlesFinished, finished);
}

bool SaveManager::GetSplashSeen() {
    // Init leaves this key alone, so demo, test and full builds on the same store share the
    // answer.
    return GetBool(keys.splashSeen, false);
}

void SaveManager::SetSplashSeen(bool seen) {
    SetBool(keys.splashSeen, seen);
}

// With 50 levels, a saved 51 sets the finished flag, saves level 1 and returns 1, while a saved 0
// returns 1 and writes nothing.
int SaveManager::GetValidCurrentLevel(int levelCount) {
    const int level = GetCurrentLevel();
    if (level >= 1 && level <= levelCount) return level;
    // With a levelCount of 0 any saved level would count as past the end; the first test keeps
    // that from overwriting the player's progress.
    if (levelCount >= 1 && level > levelCount) {
        // Solving the last level saves levelCount + 1 at once and the wrap only after the closing
        // animation; a run that stopped in between lost the wrap, so it is finished here.
        SetAllPuzzlesFinished(true);
        // Saved after the flag: if the run stops between the two writes, the level is still past
        // the end and the next call does both again. The other way round, the finished flag would
        // be lost.
        SetCurrentLevel(1);
    }
    return 1;
}

// The fallback serves twice: it is the answer while there is no store, and it goes along to the
// store's own read.
int SaveManager::GetInt(const std::string& key, int fallback) {
    if (store == nullptr) {
        Engine::Log::Write(Engine::Log::Level::Error,
                           "SaveManager: read of " + key + " before Init");
        return fallback;
    }
    return store->GetInt(key, fallback);
}

void SaveManager::SetInt(const std::string& key, int value) {
    if (store == nullptr) {
        Engine::Log::Write(Engine::Log::Level::Error,
                           "SaveManager: write of " + key + " before Init");
        return;
    }
    store->SetInt(key, value);
}

bool SaveManager::GetBool(const std::string& key, bool fallback) {
    if (store == nullptr) {
        Engine::Log::Write(Engine::Log::Level::Error,
                           "SaveManager: read of " + key + " before Init");
        return fallback;
    }
    return store->GetBool(key, fallback);
}

void SaveManager::SetBool(const std::string& key, bool value) {
    if (store == nullptr) {
        Engine::Log::Write(Engine::Log::Level::Error,
                           "SaveManager: write of " + key + " before Init");
        return;
    }
    store->SetBool(key, value);
}

}  // namespace Zentrel
