/*
 * Counts running activities through holds: Begin raises the count, and End, or at the latest the
 * token's destructor, lowers it once.
 */
#include "game/utils/RunningCount.h"

namespace Zentrel {

struct RunningCount::Hold::Token {
    explicit Token(std::shared_ptr<Shared> count)
        : shared(std::move(count)), generation(shared->generation) {
        ++shared->running;
    }
    Token(const Token&) = delete;
    Token& operator=(const Token&) = delete;
    ~Token() { Release(); }

    void Release() {
        if (!held) return;
        held = false;
        // A hold from before a Reset must not lower the new count: after Reset and one Begin,
        // ending an old hold leaves 1, not 0.
        if (generation == shared->generation) --shared->running;
    }

    // Must stay declared before generation, whose initialiser reads through it.
    const std::shared_ptr<Shared> shared;
    const unsigned generation;
    bool held = true;
};

void RunningCount::Hold::End() const {
    if (token_) token_->Release();
}

bool RunningCount::Hold::Held() const {
    return token_ && token_->held && token_->generation == token_->shared->generation;
}

RunningCount::RunningCount() : shared_(std::make_shared<Shared>()) {}

RunningCount::Hold RunningCount::Begin() {
    Hold hold;
    hold.token_ = std::make_shared<Hold::Token>(shared_);
    return hold;
}

bool RunningCount::Running() const {
    return shared_->running > 0;
}

void RunningCount::Reset() {
    shared_->running = 0;
    ++shared_->generation;
}

}  // namespace Zentrel
