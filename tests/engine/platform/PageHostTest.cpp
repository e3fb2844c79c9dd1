/*
 * Checks how PageHost::ParseLink splits an address fragment into a level code and an edit flag.
 */
#include "engine/platform/PageHost.h"

#include <gtest/gtest.h>

namespace {

// The page's address after '#': a code plays, edit:CODE edits, nothing is no link.
TEST(PageHostTest, ReadsTheLevelLinkOfThePagesAddress) {
    struct Case {
        const char* fragment;
        bool link;
        const char* code;
        bool edit;
    };
    // The leading '#' may be missing. A bare "edit:" has no code and so is no link. The prefix is
    // case-sensitive: "Edit:04H61VF" is taken whole as a code to play.
    const Case cases[] = {
        {"", false, "", false},
        {"#", false, "", false},
        {"#04H61VF", true, "04H61VF", false},
        {"04H61VF", true, "04H61VF", false},
        {"#edit:04H61VF", true, "04H61VF", true},
        {"#edit:", false, "", false},
        {"#Edit:04H61VF", true, "Edit:04H61VF", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fragment);
        const auto link = Engine::PageHost::ParseLink(c.fragment);
        ASSERT_EQ(link.has_value(), c.link);
        if (!link) continue;
        EXPECT_EQ(link->code, c.code);
        EXPECT_EQ(link->edit, c.edit);
    }
}

}  // namespace
