#pragma once

#include <filesystem>
#include <string>

#include "engine/prefs/PreferencesStore.h"

namespace Zentrel {

// Everything the game remembers between runs: the music and sound levels, the grid-line style, the
// current level, the furthest level reached and whether every puzzle is solved. SaveManager names
// the keys and is the one door to the preferences store; there is no save step, every set is on
// disk when it returns.
//
// All of it is class-level. SaveManager::Init(store) must run once, before anything reads a saved
// value: the component that wakes first in the splash scene calls it with the store it opened. The
// store must outlive every later call (call Detach before destroying it). Until Init, reads answer
// their defaults and writes are dropped, each with an error in the log.
class SaveManager {
public:
    // Set at design time: a demo or test build keeps its progress under keys of its own, so that
    // it never touches the full game's progress in the same file. The settings keys are shared.
    struct BuildSettings {
        bool demoBuild = false;
        bool testBuild = false;
    };

    // The key texts. They are the normal keys until Init switches them for a demo or test build.
    static const std::string& musicStatus;
    static const std::string& soundStatus;
    static const std::string& gridLines;
    static const std::string& currentLevel;
    static const std::string& lastLevel;
    static const std::string& allPuzzlesFinished;

    static bool demoBuild;
    static bool testBuild;

    // Switches the keys for the build and keeps the store for every later read and write. Calling
    // it again starts from the normal keys, so the switch never applies twice.
    static void Init(Engine::PreferencesStore& store, BuildSettings settings);
    // The full game: no demo, no test build.
    static void Init(Engine::PreferencesStore& store);
    // Forgets the store; the keys go back to the normal ones.
    static void Detach();
    static bool IsReady() { return store != nullptr; }

    // Takes the data folder for this game (see Engine::DataFolder) and lets it tell the player,
    // over the board, what becomes of the files in it. Claiming the folder held already keeps the
    // lock. False when another game holds it: this game then writes nothing there.
    static bool ClaimDataFolder(const std::filesystem::path& folder);
    static void ReleaseDataFolder();

    // Music and sound levels: 2 full, 1 low, 0 off.
    static int GetMusicStatus();
    static void SetMusicStatus(int status);
    static int GetSoundStatus();
    static void SetSoundStatus(int status);
    // Index of the grid-line style.
    static int GetGridLines();
    static void SetGridLines(int style);
    // The level a game start opens, as saved (see GetValidCurrentLevel).
    static int GetCurrentLevel();
    static void SetCurrentLevel(int level);
    // The furthest level reached.
    static int GetLastLevel();
    static void SetLastLevel(int level);
    static bool GetAllPuzzlesFinished();
    static void SetAllPuzzlesFinished(bool finished);
    // Whether a start has shown the splash whole; from then on any key skips it.
    static bool GetSplashSeen();
    static void SetSplashSeen(bool seen);

    // The saved current level as a level to open, 1 to levelCount. A saved number past the last
    // level means the last level was solved and the program stopped before the wrap to level 1 was
    // saved: the wrap is saved now (every puzzle finished, current level 1). Any other number out
    // of range opens level 1 and is left in the file as it is.
    static int GetValidCurrentLevel(int levelCount);

    // Defaults of the reads.
    static constexpr int kDefaultMusicStatus = 2;
    static constexpr int kDefaultSoundStatus = 2;
    static constexpr int kDefaultGridLines = 0;
    static constexpr int kDefaultCurrentLevel = 1;
    static constexpr int kDefaultLastLevel = 1;
    static constexpr bool kDefaultAllPuzzlesFinished = false;

private:
    struct Keys {
        std::string musicStatus = "MusicStatus";
        std::string soundStatus = "SoundStatus";
        std::string gridLines = "GridLines";
        std::string currentLevel = "CurrentLevel";
        std::string lastLevel = "LastLevel";
        std::string allPuzzlesFinished = "AllPuzzlesFinished";
        std::string splashSeen = "SplashSeen";
    };

    static int GetInt(const std::string& key, int fallback);
    static void SetInt(const std::string& key, int value);
    static bool GetBool(const std::string& key, bool fallback);
    static void SetBool(const std::string& key, bool value);

    static Keys keys;
    static inline bool claimed_ = false;
    static inline std::filesystem::path claimedFolder_;
    // Not owned: the store belongs to whoever opened it.
    static Engine::PreferencesStore* store;
};

}  // namespace Zentrel
