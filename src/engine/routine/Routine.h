#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/routine/Coroutine.h"

namespace Engine {

// A resumable routine: a C++20 coroutine that the frame loop resumes once its wait is over.
//   Routine Blink() { co_await WaitForSeconds(0.5f); ...; co_await NextFrame(); }
// It is started on a component (Component::StartCoroutine) or on the scheduler directly; its first
// step runs inside the call that starts it.
class Routine {
public:
    // When the scheduler looks at a waiting routine.
    enum class Phase { AfterUpdate, EndOfFrame };

    struct promise_type {
        std::function<bool()> ready;  // none: resume at the next check of the phase
        Phase phase = Phase::AfterUpdate;
        uint64_t waitFrame = 0;  // the frame in which the wait began; never resumed in that frame
        bool sameFrame = false;  // may resume in the frame the wait began (end-of-frame waits)
        Coro::coroutine_handle<> continuation;  // a parent routine awaiting this one
        uint64_t* childSlot = nullptr;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(Coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        Coro::suspend_always initial_suspend() noexcept { return {}; }
        Coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = Coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle Release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return static_cast<bool>(handle_); }

private:
    Handle handle_;
};

// Awaiting a routine inside another runs it as a nested step: the parent resumes when it ends.
struct NestedRoutine {
    Routine child;
    bool await_ready() const noexcept { return !child; }
    bool await_suspend(Routine::Handle parent);
    void await_resume() const noexcept {}
};
inline NestedRoutine operator co_await(Routine&& r) { return NestedRoutine{std::move(r)}; }

// The waits a routine can co_await.
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes in the next frame, after Update.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes at the end of the current frame, after drawing.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Goes on at once when the condition already holds; otherwise checks it once per frame.
// Name the wait before awaiting it when its condition captures anything that owns memory (a Ref,
// a shared pointer): g++ 12 destroys the temporaries of a co_await expression twice.
//   Engine::WaitWhile wait{[ref] { return ref && ref->busy; }};
//   co_await wait;
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitWhile {
    std::function<bool()> condition;
    bool await_ready() const { return !condition(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace Engine
