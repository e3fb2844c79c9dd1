/*
 * Checks how log text is prepared for output: colour mark-up either turns into escape sequences or
 * disappears, and the development switch decides what reaches stderr. That switch is shared state,
 * so the tests that flip it save the old value first and put it back once the capture has ended.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::Log;

TEST(LogTest, ColourMarkUpBecomesAnsiOnATerminalAndIsLeftOutElsewhere) {
    struct Case {
        std::string message;
        std::string plain;
        std::string coloured;
    };
    // A colour left open is still reset at the end of the text, an unknown colour name becomes a
    // bare reset, and a tag that is cut short stays as ordinary text.
    const std::vector<Case> cases = {
        {"<color=cyan>LevelBuilder.Init()</color> is Ready!", "LevelBuilder.Init() is Ready!",
         "\x1b[36mLevelBuilder.Init()\x1b[0m is Ready!"},
        {"<color=red>Game mode", "Game mode", "\x1b[31mGame mode\x1b[0m"},
        {"<color=\"red\">quoted</color>", "quoted", "\x1b[31mquoted\x1b[0m"},
        {"<color=mauve>unknown</color>", "unknown", "\x1b[0munknown\x1b[0m"},
        {"no mark-up, a < b > c", "no mark-up, a < b > c", "no mark-up, a < b > c"},
        {"cut <color=cyan", "cut <color=cyan", "cut <color=cyan"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(Log::Render(c.message, false), c.plain);
        EXPECT_EQ(Log::Render(c.message, true), c.coloured);
    }
}

TEST(LogTest, DevelopmentLogWithoutATerminalHasNoTags) {
    const bool was = Log::IsDevelopment();
    Log::SetDevelopment(true);
    ::testing::internal::CaptureStderr();
    // The tag ends at the first closing bracket, so the second one belongs to the message and must
    // survive.
    Log::Write(Log::Level::Info, "<color=cyan>>Director.Init()</color> is Ready!");
    const std::string text = ::testing::internal::GetCapturedStderr();
    Log::SetDevelopment(was);
    EXPECT_EQ(text, ">Director.Init() is Ready!\n");
}

TEST(LogTest, NoticeIsWrittenOutsideDevelopmentToo) {
    const bool was = Log::IsDevelopment();
    Log::SetDevelopment(false);
    ::testing::internal::CaptureStderr();
    Log::Write(Log::Level::Error, "hidden");
    Log::Notice("progress will not be kept");
    const std::string text = ::testing::internal::GetCapturedStderr();
    Log::SetDevelopment(was);
    EXPECT_EQ(text, "warning: progress will not be kept\n");
}

}  // namespace
