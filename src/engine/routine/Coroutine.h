#pragma once

// The coroutine types under the engine's own names. The web build's libc++ (13) ships them only
// as the Coroutines TS, in <experimental/coroutine>; its clang looks the traits up there when
// <coroutine> is missing, so the same routines compile against either header.
#if __has_include(<coroutine>)
#include <coroutine>
namespace Engine::Coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace Engine::Coro
#else
#include <experimental/coroutine>
namespace Engine::Coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace Engine::Coro
#endif
