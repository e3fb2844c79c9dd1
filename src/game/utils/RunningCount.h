#pragma once

#include <memory>

namespace Zentrel {

// A class-wide "is anything running" that several places start, owned by the runs themselves:
// each holds a Hold for as long as it lasts, and the count reads true while any Hold is held.
// Two runs that overlap cannot end each other's early, and a Hold that is dropped (the callback
// of a killed tween, a stopped routine) ends its run. Readers see it as a bool.
class RunningCount {
public:
    // One run's hold. Copies share it (a tween's callback may be copied); End() or the last
    // copy's destruction releases it, once.
    class Hold {
    public:
        Hold() = default;
        void End() const;
        bool Held() const;

    private:
        friend class RunningCount;
        struct Token;
        std::shared_ptr<Token> token_;
    };

    RunningCount();
    RunningCount(const RunningCount&) = delete;
    RunningCount& operator=(const RunningCount&) = delete;

    [[nodiscard]] Hold Begin();
    bool Running() const;
    operator bool() const { return Running(); }
    // A fresh start: the count is zero, and the holds still alive end nothing later.
    void Reset();

private:
    struct Shared {
        int running = 0;
        unsigned generation = 0;
    };
    // Shared with the holds, which may outlive the count at the end of the program.
    std::shared_ptr<Shared> shared_;
};

}  // namespace Zentrel
