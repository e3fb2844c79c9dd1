/*
 * Rebuilds the line from the records on every update, so a changed record or another chosen level
 * shows without any notification. Describe only formats; Update picks the record, time and colour.
 */
#include "game/presentation/RecordLine.h"

#include <cmath>

#include "engine/render/UIText.h"
#include "game/services/LevelRecords.h"
#include "game/services/RecordKeeper.h"

namespace Zentrel {

namespace {

std::string Plural(int n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Rounding to whole seconds comes before the split, so 59.6 becomes 1:00 and not 0:60. Minutes are
// not carried into hours: 3725 s reads 62:05.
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
    // The star needs a solved record as well as fewest; an unsolved one ignores the flag and shows
    // no move count.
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
    const RecordId played = LevelRecords::Played();
    const LevelRecord* record = LevelRecords::Find(played);
    // A generated level shows its record with the time as last written (and never the star: no
    // shortest solution is known for it).
    const bool fewest = RecordKeeper::instance && RecordKeeper::instance->SolvedInFewest(played);
    // Without a keeper, or for a generated level, the stored seconds count, and 0 when there is no
    // record.
    const double seconds = RecordKeeper::instance && played.generated.empty()
                               ? RecordKeeper::instance->SecondsIn(played)
                               : (record ? record->seconds : 0.0);
    text->text = Describe(record, fewest, seconds);
    text->color = fewest ? bestColor : normalColor;
}

}  // namespace Zentrel
