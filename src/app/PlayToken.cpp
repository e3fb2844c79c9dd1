#include "app/PlayToken.h"

#include <cctype>
#include <cstdlib>

namespace Zentrel::App {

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
            error = "unknown input token \"" + w +
                    "\" (use up, down, left, right, U, D, L, R, undo, restart, wait:S)";
            return false;
        }
        tokens.push_back(t);
    }
    return true;
}

}  // namespace Zentrel::App
