#include "app/PlayToken.h"

#include <cctype>
#include <cstdlib>
#include <set>

namespace Zentrel::App {

namespace {

bool ParseNumber(const std::string& text, int& value) {
    if (text.empty() || text.size() > 3) return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

// The editor's tokens; false when the word is none of them.
bool ParseEditorToken(const std::string& w, const std::string& lower, PlayToken& t,
                      std::string& error) {
    static const std::set<std::string> kinds{
        "Character", "WallDefault",      "WallCorner",
        "WallPipe",  "WallInteractable", "WallInteractableTrigger",
        "Diamond",   "ExtraMove",        "Portal",
        "Jumper",    "Triangle",         "ModeChanger"};
    if (lower == "brush")
        t.kind = PlayToken::Brush;
    else if (lower == "eraser")
        t.kind = PlayToken::Eraser;
    else if (lower == "release")
        t.kind = PlayToken::Release;
    else if (lower == "playpause")
        t.kind = PlayToken::PlayPause;
    else if (lower == "click:playpause")
        t.kind = PlayToken::PlayPauseClick;
    else if (lower == "minus")
        t.kind = PlayToken::Minus;
    else if (lower == "plus")
        t.kind = PlayToken::Plus;
    else if (lower == "sandbox" || lower == "click:sandbox")
        t.kind = PlayToken::SandboxToggle;
    else if (lower.rfind("pick:", 0) == 0) {
        t.kind = PlayToken::Pick;
        t.name = w.substr(5);
        if (!kinds.count(t.name)) {
            error = "unknown editor entry in \"" + w +
                    "\" (use Character, WallDefault, WallCorner, WallPipe, WallInteractable, "
                    "WallInteractableTrigger, Diamond, ExtraMove, Portal, Jumper, Triangle or "
                    "ModeChanger)";
            return true;
        }
    } else if (lower.rfind("cell:", 0) == 0) {
        t.kind = PlayToken::Cell;
        const std::string rest = w.substr(5);
        const size_t colon = rest.find(':');
        if (colon == std::string::npos || !ParseNumber(rest.substr(0, colon), t.x) ||
            !ParseNumber(rest.substr(colon + 1), t.y) || t.x > 15 || t.y > 7) {
            error = "bad cell token \"" + w + "\": cell:X:Y needs X from 0 to 15 and Y from 0 to 7";
            return true;
        }
    } else if (lower.rfind("clean:", 0) == 0) {
        t.kind = PlayToken::Clean;
        char* end = nullptr;
        std::string number = w.substr(6);
        t.seconds = std::strtof(number.c_str(), &end);
        if (number.empty() || *end != '\0' || !(t.seconds >= 0) || t.seconds > 60) {
            error = "bad clean token \"" + w + "\": clean:S needs S seconds from 0 to 60";
            return true;
        }
    } else {
        return false;
    }
    return true;
}

}  // namespace

bool PlayToken::NeedsEditor() const {
    switch (kind) {
        case Pick:
        case Cell:
        case Brush:
        case Eraser:
        case Release:
        case Clean:
        case Minus:
        case Plus:
            return true;
        default:
            return false;
    }
}

bool PlayToken::NeedsSandbox() const {
    return kind == PlayPause || kind == PlayPauseClick;
}

bool PlayToken::Parse(const std::string& text, std::vector<PlayToken>& tokens, std::string& error) {
    std::string word;
    std::vector<std::string> words;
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
        for (char c : w) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        PlayToken t;
        t.text = w;
        if (ParseEditorToken(w, lower, t, error)) {
            if (!error.empty()) return false;
            tokens.push_back(t);
            continue;
        }
        if (lower == "up" || lower == "u") t.direction = 'U';
        else if (lower == "down" || lower == "d") t.direction = 'D';
        else if (lower == "left" || lower == "l") t.direction = 'L';
        else if (lower == "right" || lower == "r") t.direction = 'R';
        else if (lower == "undo") t.kind = Undo;
        else if (lower == "restart") t.kind = Restart;
        else if (lower.rfind("wait:", 0) == 0) {
            t.kind = Wait;
            char* end = nullptr;
            std::string number = w.substr(5);
            t.seconds = std::strtof(number.c_str(), &end);
            if (number.empty() || *end != '\0' || !(t.seconds >= 0) || t.seconds > 3600) {
                error = "bad wait token \"" + w + "\": wait:S needs S seconds from 0 to 3600";
                return false;
            }
        } else {
            error =
                "unknown input token \"" + w +
                "\" (use up, down, left, right, U, D, L, R, undo, restart, wait:S; in the editor "
                "pick:KIND, cell:X:Y, brush, eraser, release, playpause, clean:S, minus, "
                "plus, sandbox, click:sandbox, click:playpause)";
            return false;
        }
        tokens.push_back(t);
    }
    return true;
}

}  // namespace Zentrel::App
