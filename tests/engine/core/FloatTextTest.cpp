#include "engine/core/FloatText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// The portable reader stands in for from_chars where the library lacks it, so on the desktop it
// must answer what from_chars answers: the value, where it stopped, and the error.
TEST(FloatTextTest, PortableReaderAgreesWithFromChars) {
    const char* cases[] = {"0",    "1",      "-2.5", "0.125",       ".5",    "5.",   "1e3",
                           "1E-2", "2.5e+1", "1e",   "1e+",         "3.25x", "-",    "+1",
                           " 1",   "",       ".",    "e5",          "inf",   "-INF", "infinity",
                           "nanx", "1e60",   "0.1",  "123456789.0", "1.5@",  "-0"};
    for (const std::string text : cases) {
        float expected = 42.0f, actual = 42.0f;
        const char* end = text.data() + text.size();
        auto want = std::from_chars(text.data(), end, expected);
        auto got = Engine::FloatText::ParsePortable(text.data(), end, actual);
        SCOPED_TRACE("\"" + text + "\"");
        EXPECT_EQ(got.ec, want.ec);
        EXPECT_EQ(got.ptr - text.data(), want.ptr - text.data());
        if (want.ec == std::errc{}) {
            if (std::isnan(expected))
                EXPECT_TRUE(std::isnan(actual));
            else
                EXPECT_EQ(actual, expected);
            EXPECT_EQ(std::signbit(actual), std::signbit(expected));
        }
    }
}

}  // namespace
