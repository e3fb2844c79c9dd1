#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "solver/PieceText.h"

namespace Zentrel::Solver {

TEST(PieceTextTest, TokensAreTrimmedLineBreaksIgnoredAndEmptyTokensTakeNoCell) {
    EXPECT_EQ(PieceText::Split(" W0 ,\n\tC1\r\n,,A7,"),
              (std::vector<std::string>{"W0", "C1", "A7"}));
    EXPECT_EQ(PieceText::Split("W\n0,"), (std::vector<std::string>{"W0"}));
    EXPECT_EQ(PieceText::Join({"W0", "A0"}), "W0,A0,");
    const PieceText::Reading r = PieceText::Read("A0,,W5,\n O2", PieceTextPolicy::Strict);
    ASSERT_TRUE(r.Read()) << r.error;
    ASSERT_EQ(r.pieces.size(), 2u);
    EXPECT_EQ(r.pieces[0].index, 1);
    EXPECT_EQ(r.pieces[0].kind, PieceKind::WallDefault);
    EXPECT_EQ(r.pieces[0].QuarterTurns(), 1);  // 5 turns like 1
    EXPECT_EQ(r.pieces[1].index, 2);
    EXPECT_EQ(r.pieces[1].Column(), 2);
    EXPECT_EQ(r.pieces[1].Row(), PieceText::kRows - 1);
}

// Each bad token: the lenient reading skips it with a line that names it and reads the rest; the
// strict one refuses the whole text at it.
TEST(PieceTextTest, TheLenientReadingSkipsWhatTheStrictOneRefuses) {
    std::string full;
    for (int i = 0; i < PieceText::kCellCount; ++i) full += "A0,";
    struct Case {
        const char* name;
        std::string text;
        const char* why;
    };
    const Case cases[] = {
        {"unknown id", "Q0", "unknown id 'Q'"},
        {"a character in the text", "B0", "unknown id 'B'"},
        {"no digit", "W", "no rotation digit"},
        {"no decimal digit", "Cx", "no decimal rotation digit"},
        {"a piece beyond the board", full + "W0", "beyond the board"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = "D0," + c.text;
        const PieceText::Reading lenient =
            PieceText::Read(text, PieceTextPolicy::LenientWithWarning);
        EXPECT_TRUE(lenient.Read());
        ASSERT_EQ(lenient.warnings.size(), 1u);
        EXPECT_NE(lenient.warnings[0].find(c.why), std::string::npos) << lenient.warnings[0];
        ASSERT_EQ(lenient.pieces.size(), 1u);  // the diamond before it
        EXPECT_EQ(lenient.pieces[0].kind, PieceKind::Diamond);

        const PieceText::Reading strict = PieceText::Read(text, PieceTextPolicy::Strict);
        EXPECT_FALSE(strict.Read());
        EXPECT_NE(strict.error.find(c.why), std::string::npos) << strict.error;
        EXPECT_TRUE(strict.pieces.empty());
        EXPECT_TRUE(strict.warnings.empty());
    }
    // An empty cell needs no digit of its own, and empty cells beyond the board are harmless.
    EXPECT_TRUE(PieceText::Read("Ax,D0", PieceTextPolicy::Strict).Read());
    EXPECT_TRUE(PieceText::Read(full + "A0,", PieceTextPolicy::Strict).Read());
}

}  // namespace Zentrel::Solver
