#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/CachedCast.h"

namespace {

class Cast : public Engine::Component {};
class Other : public Engine::Component {};

}  // namespace

// A scene ended by an exit handler is searched there: the table of a class first cast after that
// handler was installed must still be there when it runs (the fuzzers end their game so).
TEST(CachedCastDeathTest, AClassFirstCastAfterAnExitHandlerStillCastsInIt) {
    EXPECT_EXIT(
        {
            static Cast probe;
            std::atexit([] { std::_Exit(Engine::CachedCast<Other>(&probe) == nullptr ? 0 : 3); });
            if (Engine::CachedCast<Other>(&probe) != nullptr) std::_Exit(4);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}
