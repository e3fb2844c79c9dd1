#include "solver/Direction.h"

#include <gtest/gtest.h>

namespace Zentrel::Solver {
namespace {

// A solution is spelled in play tokens, one per turn, joined by commas; none for no turns.
TEST(DirectionTest, TokensOfASolutionAreJoinedByCommas) {
    EXPECT_EQ(DirectionTokens({Direction::Up, Direction::Left, Direction::Down, Direction::Right}),
              "up,left,down,right");
    EXPECT_EQ(DirectionTokens({Direction::Right}), "right");
    EXPECT_EQ(DirectionTokens({}), "");
}

}  // namespace
}  // namespace Zentrel::Solver
