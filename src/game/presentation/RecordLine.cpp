#include "game/presentation/RecordLine.h"

#include <cmath>

#include "engine/render/UIText.h"
#include "game/flow/Director.h"
#include "game/flow/EndlessPlay.h"
#include "game/flow/LevelManager.h"
#include "game/services/LevelRecords.h"
#include "game/services/RecordKeeper.h"

namespace Zentrel {

namespace {

std::string Plural(int n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string Duration(double seconds) {
    const long total = std::lround(seconds);
    const long minutes = total / 60;
    const long rest = total % 60;
    return std::to_string(minutes) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
}

}  // namespace

std::string RecordLine::Describe(const LevelRecord* r, bool fewest, double seconds) {
    if (!r || r->attempts == 0) return "Not played yet";
    const char* dot = " \u00b7 ";
    std::string line = r->solved ? (fewest ? "\u2605 " : "") + std::string("Best ") +
                                       std::to_string(r->fewestMoves)
                                 : std::string("Not solved");
    line += dot + Plural(r->attempts, "try", "tries");
    if (r->hintsUsed > 0) line += dot + Plural(r->hintsUsed, "hint", "hints");
    line += dot + Duration(seconds);
    return line;
}

void RecordLine::Update() {
    if (!text) return;
    const int level = LevelManager::levelIndex;
    // A generated level shows its own record (the time as last written, without the star).
    if (EndlessPlay::Active() && Director::gameMode == GameMode::Game) {
        const LevelRecord* record = LevelRecords::FindGenerated(EndlessPlay::RecordKey());
        text->text = Describe(record, false, record ? record->seconds : 0.0);
        text->color = normalColor;
        return;
    }
    const bool fewest = RecordKeeper::instance && RecordKeeper::instance->SolvedInFewest(level);
    const LevelRecord* record = LevelRecords::Find(level);
    const double seconds = RecordKeeper::instance ? RecordKeeper::instance->SecondsIn(level)
                                                  : (record ? record->seconds : 0.0);
    text->text = Describe(record, fewest, seconds);
    text->color = fewest ? bestColor : normalColor;
}

}  // namespace Zentrel
