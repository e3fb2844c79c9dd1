#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "headless/HeadlessGame.h"
#include "headless/PlayToken.h"

namespace Zentrel::Testing {

// Plays tokens as `play --inputs` takes them, each followed by a settle. Tokens that do not parse,
// or a token the game refuses, fail the test.
inline void PlayTokens(App::HeadlessGame& game, const std::string& tokens) {
    std::vector<App::PlayToken> parsed;
    std::string error;
    if (!App::PlayToken::Parse(tokens, parsed, error)) {
        ADD_FAILURE() << error;
        return;
    }
    for (const auto& t : parsed) {
        std::string warning;
        EXPECT_TRUE(game.Apply(t, &warning)) << t.text << ": " << warning;
        game.Settle();
    }
}

}  // namespace Zentrel::Testing
