/*
 * Checks the parser that turns input words into play tokens, through one table of accepted words
 * and one of refused words. Accepted words are compared by kind, by the place they need and by
 * their parsed arguments; refused ones by the message they produce. Each table row is parsed on
 * its own, and its text is added to failures so that the row can be found.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "headless/PlayToken.h"

namespace Zentrel::App {

namespace {

// Parses a text expected to hold one token and returns the first. A failed parse is recorded
// without ending the test, so an empty result gives a default token instead of calling front() on
// an empty vector.
PlayToken One(const std::string& text) {
    std::vector<PlayToken> tokens;
    std::string error;
    EXPECT_TRUE(PlayToken::Parse(text, tokens, error)) << text << ": " << error;
    return tokens.empty() ? PlayToken{} : tokens.front();
}

}  // namespace

// Every word of the one table: what it presses, what it takes and where it may act.
TEST(PlayToken, EachWordOfTheTableParsesWithItsArgumentAndItsPlace) {
    using N = PlayToken::Needs;
    struct Case {
        const char* text;
        PlayToken::Kind kind;
        N needs;
    };
    for (const Case& c : std::vector<Case>{
             {"U", PlayToken::Move, N::Anything},
             {"undo", PlayToken::Undo, N::Anything},
             {"wait:0.5", PlayToken::Wait, N::Anything},
             {"menu", PlayToken::Menu, N::Anything},
             {"click:Sandbox", PlayToken::Click, N::Anything},
             {"click:playpause", PlayToken::Click, N::Anything},
             {"hold:clean:1.5", PlayToken::Click, N::Anything},
             {"sandbox", PlayToken::Sandbox, N::Anything},
             {"pick:ModeChanger", PlayToken::Pick, N::Editor},
             {"cell:15:7", PlayToken::Cell, N::Editor},
             {"brush", PlayToken::Brush, N::Editor},
             {"playpause", PlayToken::PlayPause, N::Sandbox},
             {"clean:2", PlayToken::Clean, N::Editor},
             {"plus", PlayToken::Plus, N::Editor},
             {"device:PlayStation", PlayToken::Device, N::Anything},
         }) {
        const PlayToken t = One(c.text);
        EXPECT_EQ(t.kind, c.kind) << c.text;
        EXPECT_EQ(t.needs, c.needs) << c.text;
        // The token keeps the word exactly as typed, even where the argument is lowercased, as
        // with "click:Sandbox" below.
        EXPECT_EQ(t.text, c.text);
    }
    EXPECT_EQ(One("click:Sandbox").button, "sandbox");
    // A hold shares the Click kind; its button and its length in seconds are read from the two
    // arguments.
    EXPECT_EQ(One("hold:clean:1.5").button, "clean");
    EXPECT_FLOAT_EQ(One("hold:clean:1.5").seconds, 1.5f);
    const PlayToken cell = One("cell:15:7");
    EXPECT_EQ(cell.x, 15);
    EXPECT_EQ(cell.y, 7);
    // Case survives in a picked entry's name, whereas a device name is lowercased.
    EXPECT_EQ(One("pick:ModeChanger").name, "ModeChanger");
    EXPECT_EQ(One("device:PlayStation").name, "playstation");
}

TEST(PlayToken, ABadWordOrArgumentIsNamedInTheMessage) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Several rows sit just past a limit: column 16 fails where 15 parsed above, and 61 seconds
    // exceeds the 60 allowed for clean. A missing argument makes "pick" and "device" unknown
    // words, while "cell:3" and "hold:menu" get messages of their own.
    for (const Case& c : std::vector<Case>{
             {"jump", "unknown input token \"jump\""},
             {"brush:2", "unknown input token \"brush:2\""},  // takes no argument
             {"pick", "unknown input token \"pick\""},        // needs one
             {"pick:Wall", "unknown editor entry in \"pick:Wall\""},
             {"cell:16:0", "bad cell token"},
             {"cell:3", "bad cell token"},
             {"clean:61", "clean:S needs S seconds from 0 to 60"},
             {"wait:-1", "wait:S needs S seconds from 0 to 3600"},
             {"click:entry:wall", "unknown button \"entry:wall\""},
             {"hold:menu", "bad hold token"},
             {"device:joystick", "unknown device in \"device:joystick\""},
             {"device", "unknown input token \"device\""},
         }) {
        std::vector<PlayToken> tokens;
        std::string error;
        EXPECT_FALSE(PlayToken::Parse(c.text, tokens, error)) << c.text;
        // Looks for the expected words anywhere in the error, so the parser may add more text
        // around them.
        EXPECT_NE(error.find(c.message), std::string::npos) << c.text << ": " << error;
    }
}

}  // namespace Zentrel::App
