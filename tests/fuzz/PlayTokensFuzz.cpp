// The headless play tokens of --inputs, read by PlayToken::Parse. A text either reads, and then
// the tokens written back out read again as the same tokens, or is refused with a message that
// quotes the bad token.

#include <cmath>
#include <cstdio>

#include "fuzz/FuzzCheck.h"
#include "headless/PlayToken.h"

using Zentrel::App::PlayToken;

namespace {

// Nine significant digits are enough for any float to come back from decimal text as the same
// value, which Same relies on when it compares seconds with ==. With fewer digits, two close
// values could be written alike.
std::string Seconds(float s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(s));
    return text;
}

// The inverse of PlayToken::Parse: one item per token in list order, joined by commas. The switch
// has no default, so a kind without a case here would leave an empty item in the text.
std::string Write(const std::vector<PlayToken>& tokens) {
    std::string text;
    for (const PlayToken& t : tokens) {
        if (!text.empty()) text += ",";
        switch (t.kind) {
            case PlayToken::Move:
                text += t.direction;
                break;
            case PlayToken::Undo:
                text += "undo";
                break;
            case PlayToken::Restart:
                text += "restart";
                break;
            case PlayToken::Wait:
                text += "wait:" + Seconds(t.seconds);
                break;
            case PlayToken::Menu:
                text += "menu";
                break;
            case PlayToken::Submit:
                text += "submit";
                break;
            case PlayToken::Click:
                // A hold and a click share one kind, and the seconds tell them apart: 0.5 is
                // written as "hold:", the button and ":0.5", while 0 is written as "click:" and
                // the button alone.
                text += t.seconds > 0 ? "hold:" + t.button + ":" + Seconds(t.seconds)
                                      : "click:" + t.button;
                break;
            case PlayToken::Sandbox: text += "sandbox"; break;
            case PlayToken::Redo: text += "redo"; break;
            case PlayToken::Hint: text += "hint"; break;
            case PlayToken::Key: text += "key:" + t.name; break;
            case PlayToken::Pad: text += "pad:" + t.name; break;
            case PlayToken::Device: text += "device:" + t.name; break;
            case PlayToken::Pick: text += "pick:" + t.name; break;
            case PlayToken::Cell:
                text += "cell:" + std::to_string(t.x) + ":" + std::to_string(t.y);
                break;
            case PlayToken::Brush: text += "brush"; break;
            case PlayToken::Eraser: text += "eraser"; break;
            case PlayToken::Release: text += "release"; break;
            case PlayToken::PlayPause: text += "playpause"; break;
            case PlayToken::Clean: text += "clean:" + Seconds(t.seconds); break;
            case PlayToken::Minus: text += "minus"; break;
            case PlayToken::Plus: text += "plus"; break;
            case PlayToken::Paste: text += "paste:" + t.name; break;
        }
    }
    return text;
}

// Compares every field exactly, including those a kind does not use. Write never puts needs into
// the text, so that field matches only if Parse derives the same value again.
bool Same(const PlayToken& a, const PlayToken& b) {
    return a.kind == b.kind && a.direction == b.direction && a.seconds == b.seconds &&
           a.button == b.button && a.name == b.name && a.x == b.x && a.y == b.y &&
           a.needs == b.needs;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<PlayToken> tokens;
    std::string error;
    if (!PlayToken::Parse(text, tokens, error)) {
        FUZZ_CHECK(!error.empty() && error.find('"') != std::string::npos,
                   "a refused token text has no message quoting it: " + error);
        return 0;
    }
    for (const PlayToken& t : tokens) {
        // Checked on every token, also the kinds that are written without a time. Both ends are
        // allowed: 0 and 3600 pass, while NaN and infinity fail at isfinite.
        FUZZ_CHECK(std::isfinite(t.seconds) && t.seconds >= 0 && t.seconds <= 3600,
                   "a token's seconds are out of range: " + Seconds(t.seconds));
        if (t.kind == PlayToken::Move)
            FUZZ_CHECK(t.direction == 'U' || t.direction == 'D' || t.direction == 'L' ||
                           t.direction == 'R',
                       "a move without a direction");
        if (t.kind == PlayToken::Click) {
            // The button must equal the token field of an entry in PlayToken::Buttons(), the same
            // spelling that Write puts after "click:" or "hold:".
            bool known = false;
            for (const auto& b : PlayToken::Buttons()) known = known || t.button == b.token;
            FUZZ_CHECK(known, "a click on the unknown button " + t.button);
        }
    }
    // The round trip compares tokens, not text, so the input need not be spelled the way Write
    // spells it.
    const std::string written = Write(tokens);
    std::vector<PlayToken> again;
    FUZZ_CHECK(PlayToken::Parse(written, again, error),
               "tokens written back do not read: " + written + ": " + error);
    // Must come before the loop, which indexes again by the positions of tokens and would run past
    // its end if fewer had been read back.
    FUZZ_CHECK(again.size() == tokens.size(), "tokens written back read as another count");
    for (std::size_t i = 0; i < tokens.size(); ++i)
        FUZZ_CHECK(Same(tokens[i], again[i]),
                   "token " + std::to_string(i) + " reads back otherwise: " + written);
    return 0;
}
