// The saving half of the kill test: saves without end, as fast as the writers allow, through the
// same stores the game uses, until it is killed. Each round sets "CurrentLevel" to the next number
// in the preferences and earns the next achievement in the local record; after each write has
// returned it says so on standard output ("p N": the preferences hold N; "a K": the record holds
// K achievements), so that the killer knows what must have reached the disk.
//
//     save_hammer FOLDER

#include <cstdio>
#include <string>

#include "engine/prefs/PreferencesStore.h"
#include "game/services/AchievementCatalogue.h"
#include "game/services/LocalAchievementStore.h"

using namespace Zentrel;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: save_hammer FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    // More achievements than one run can earn before it is killed; the killer starts the record
    // afresh now and then.
    AchievementCatalogue catalogue;
    for (int n = 1; n <= 1000; ++n)
        catalogue.entries.push_back({n, "Achievement" + std::to_string(n)});
    Engine::PreferencesStore prefs;
    prefs.Open(folder);
    LocalAchievementStore record(folder, catalogue);
    int level = prefs.GetInt("CurrentLevel", 0);
    int earned = static_cast<int>(record.Unlocked().size());
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;) {
        prefs.SetInt("CurrentLevel", ++level);
        prefs.SetBool("AllPuzzlesFinished", level % 2 == 0);
        std::printf("p %d\n", level);
        std::fflush(stdout);
        if (earned < 1000) {
            record.Achieve(++earned);
            std::printf("a %d\n", earned);
            std::fflush(stdout);
        }
    }
}
