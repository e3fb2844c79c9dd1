/*
 * Turns the input text of the headless commands into a list of tokens. The text is cut into words
 * first, then each word is matched without regard to case and checked in full, so that a game
 * never meets a half-read token. One button table serves the check of click and hold names, the
 * list in the error message and the lookup from scene object to token name.
 */
#include "app/PlayToken.h"

#include <cctype>
#include <cstdlib>

namespace Zentrel::App {

namespace {

// Seconds from 0 to an hour, or false.
bool ParseSeconds(const std::string& number, float& seconds) {
    // The number must use up the whole text: "1.5" passes and "1.5s" does not. Empty text needs
    // its own test, because strtof would stop right at the terminator. "nan" fails both
    // comparisons. The output is written even when the answer is false.
    char* end = nullptr;
    seconds = std::strtof(number.c_str(), &end);
    return !number.empty() && *end == '\0' && seconds >= 0 && seconds <= 3600;
}

std::string KnownButtons() {
    std::string names;
    for (const auto& b : PlayToken::Buttons())
        names += std::string(names.empty() ? "" : ", ") + b.token;
    return names;
}

}  // namespace

const std::vector<PlayToken::ButtonName>& PlayToken::Buttons() {
    static const std::vector<ButtonName> buttons{
        {"menu", "MenuButton"},       {"undo", "UndoButton"},
        {"restart", "RestartButton"}, {"previous", "PreviousLevelButton"},
        {"next", "NextLevelButton"},  {"redo", "RedoButton"},
        {"hint", "HintButton"},
    };
    return buttons;
}

const char* PlayToken::TokenNameOf(const std::string& objectName) {
    for (const auto& b : Buttons())
        if (objectName == b.objectName) return b.token;
    return nullptr;
}

// Tokens are appended to what the vector already holds, and those before a bad word stay in it.
// Text without words succeeds and adds nothing.
bool PlayToken::Parse(const std::string& text, std::vector<PlayToken>& tokens, std::string& error) {
    std::string word;
    std::vector<std::string> words;
    // The added comma ends the last word, so no flush is needed after the loop. Empty words are
    // dropped: "up, ,down" gives "up" and "down".
    for (char c : text + ",") {
        if (c == ',' || c == ' ' || c == '\t' || c == '\n') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    for (const auto& w : words) {
        std::string lower;
        // A negative char passed to tolower is undefined behaviour, hence the cast to unsigned
        // char.
        for (char c : w) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // The kind starts as Move, so the direction words set nothing but the letter.
        PlayToken t;
        if (lower == "up" || lower == "u")
            t.direction = 'U';
        else if (lower == "down" || lower == "d")
            t.direction = 'D';
        else if (lower == "left" || lower == "l")
            t.direction = 'L';
        else if (lower == "right" || lower == "r")
            t.direction = 'R';
        else if (lower == "undo")
            t.kind = Undo;
        else if (lower == "restart")
            t.kind = Restart;
        else if (lower == "menu")
            t.kind = Menu;
        else if (lower == "submit")
            t.kind = Submit;
        else if (lower == "redo")
            t.kind = Redo;
        else if (lower == "hint")
            t.kind = Hint;
        else if (lower.rfind("wait:", 0) == 0) {
            t.kind = Wait;
            if (!ParseSeconds(w.substr(5), t.seconds)) {
                error = "bad wait token \"" + w + "\": wait:S needs S seconds from 0 to 3600";
                return false;
            }
        } else if (lower.rfind("click:", 0) == 0 || lower.rfind("hold:", 0) == 0) {
            // A hold is a click with a duration: "hold:undo:0" makes the same token as
            // "click:undo".
            t.kind = Click;
            const bool hold = lower[0] == 'h';
            std::string rest = lower.substr(hold ? 5 : 6);
            if (hold) {
                // The last colon parts name from time: "hold:undo:2" leaves "undo:2", which gives
                // the button "undo" and 2 seconds.
                const size_t colon = rest.rfind(':');
                if (colon == std::string::npos ||
                    !ParseSeconds(rest.substr(colon + 1), t.seconds)) {
                    error =
                        "bad hold token \"" + w + "\": hold:NAME:S needs S seconds from 0 to 3600";
                    return false;
                }
                rest = rest.substr(0, colon);
            }
            bool known = false;
            for (const auto& b : Buttons()) known = known || rest == b.token;
            if (!known) {
                error = "unknown button \"" + rest + "\" in \"" + w +
                        "\" (buttons: " + KnownButtons() + ")";
                return false;
            }
            t.button = rest;
        } else {
            error = "unknown input token \"" + w +
                    "\" (use up, down, left, right, U, D, L, R, undo, restart, wait:S, menu, "
                    "submit, click:NAME, hold:NAME:S, redo, hint)";
            return false;
        }
        tokens.push_back(t);
    }
    return true;
}

}  // namespace Zentrel::App
