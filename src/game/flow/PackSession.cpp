/*
 * Keeps the pack being played and the position in it. Begin stores the pack and its key and picks
 * a level, Finish announces the end and calls End, and End clears the session. The pack and key
 * are references into LevelSource, so a change here is seen there at once.
 */
#include "game/flow/PackSession.h"

#include <algorithm>

#include "game/flow/EndlessPlay.h"
#include "game/services/LevelRecords.h"
#include "game/services/RecordKeeper.h"
#include "game/state/BoardMessage.h"

namespace Zentrel {

void PackSession::Begin(LevelPack pack, int n) {
    if (RecordKeeper::instance) RecordKeeper::instance->LeaveLevel();
    EndlessPlay::Stop();  // a pack's level is no generated one
    // Worked out before the pack is moved from.
    const int first = FirstUnsolved(pack);
    pack_ = std::move(pack);
    key_ = pack_->Key();
    // Comes after pack_ is set, since SetLevel clamps to the current pack's size.
    SetLevel(n > 0 ? n : first);
}

void PackSession::End() {
    if (pack_ && RecordKeeper::instance) RecordKeeper::instance->LeaveLevel();
    pack_.reset();
    level_ = 1;
    key_.clear();
}

void PackSession::Finish() {
    if (!pack_) return;
    // The line is filled before End, which drops the pack and its title.
    std::string line = finishedText;
    if (const auto at = line.find("{title}"); at != std::string::npos)
        line.replace(at, 7, pack_->title);
    End();
    BoardMessage::Show(line);
}

int PackSession::Count() {
    return LevelSource::PackCount();
}

void PackSession::SetLevel(int n) {
    // The inner max keeps the upper bound at 1 for an empty pack, as std::clamp needs low <= high.
    level_ = std::clamp(n, 1, std::max(1, Count()));
}

const GameLevel* PackSession::CurrentLevel() {
    if (!pack_ || pack_->levels.empty()) return nullptr;
    return &pack_->levels[static_cast<std::size_t>(level_ - 1)];
}

int PackSession::SolvedCount(const LevelPack& pack) {
    const LevelRecords::Records* records = LevelRecords::PackRecords(pack.Key());
    int solved = 0;
    if (records)
        for (const auto& [n, r] : *records)
            if (r.solved && n >= 1 && n <= static_cast<int>(pack.levels.size())) ++solved;
    return solved;
}

int PackSession::FirstUnsolved(const LevelPack& pack) {
    const LevelRecords::Records* records = LevelRecords::PackRecords(pack.Key());
    for (int n = 1; n <= static_cast<int>(pack.levels.size()); ++n) {
        if (!records) return n;
        auto it = records->find(n);
        if (it == records->end() || !it->second.solved) return n;
    }
    return 1;
}

}  // namespace Zentrel
