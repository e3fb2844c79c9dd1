// Linked into every test program. With the address sanitizer on, the leak check runs once every
// test has finished, while the program's threads (Mesa's and X's among them, in the tests that open
// a real window) still wait quietly, instead of at exit, where those libraries tear their threads
// down while the check stops the world and its tracer can crash on a thread half gone. What leaks
// is still reported and still fails the program.
#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>

namespace {

class EarlyLeakCheck : public ::testing::Environment {
public:
    void TearDown() override { __lsan_do_leak_check(); }
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new EarlyLeakCheck);

}  // namespace
#endif

#if !defined(__SANITIZE_ADDRESS__)
// Without the sanitizers there is no leak check to pause: the pauses that the tests of real
// windows take around the system's GL and X libraries do nothing.
extern "C" {
void __lsan_disable() {}
void __lsan_enable() {}
}
#endif
