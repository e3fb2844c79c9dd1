/*
 * Counts the menu animations now running: Begin adds one through a shared hold, and that hold
 * takes its one back on End or when the last copy of the Move goes.
 */
#include "game/menus/MenuMotion.h"

namespace Zentrel {

namespace {

int runningMoves = 0;
// Bumped by Reset, so that a hold from before it cannot take from the fresh count.
unsigned currentGeneration = 0;

}  // namespace

struct MenuMotion::Move::Hold {
    explicit Hold(unsigned from) : generation(from) { ++runningMoves; }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
    ~Hold() { Release(); }

    void Release() {
        if (!held) return;
        held = false;
        // Reset has already set the count to 0, so a hold from generation 0 released in generation
        // 1 must leave it alone.
        if (generation == currentGeneration) --runningMoves;
    }

    const unsigned generation;
    bool held = true;
};

void MenuMotion::Move::End() const {
    if (hold_) hold_->Release();
}

bool MenuMotion::Move::Held() const {
    return hold_ && hold_->held && hold_->generation == currentGeneration;
}

MenuMotion::Move MenuMotion::Begin() {
    Move move;
    move.hold_ = std::make_shared<Move::Hold>(currentGeneration);
    return move;
}

bool MenuMotion::Running() {
    return runningMoves > 0;
}

void MenuMotion::Reset() {
    runningMoves = 0;
    ++currentGeneration;
}

}  // namespace Zentrel
