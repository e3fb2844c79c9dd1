/*
 * Turns a level's piece text into pieces with cell numbers, and token lists back into text. Split
 * cuts the text into cleaned tokens, and Read checks each one in turn, using KindOfId for its
 * first character. A token's place in the list is its cell, so empty cells and skipped tokens
 * still use up a number and later pieces stay where they belong. The policy decides whether a bad
 * token ends the reading or only adds a warning.
 */
#include "solver/PieceText.h"

namespace Zentrel::Solver {

namespace {

std::string_view Trim(std::string_view text) {
    const std::string_view blanks = " \t\r";
    const auto first = text.find_first_not_of(blanks);
    // Text of blanks alone has no first character to cut from; substr would throw on npos.
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

}  // namespace

std::vector<std::string> PieceText::Split(std::string_view text) {
    std::vector<std::string> tokens;
    std::size_t begin = 0;
    // The bound includes the end, so text after the last comma is read too; after a closing comma
    // that is an empty token, dropped below.
    while (begin <= text.size()) {
        std::size_t end = text.find(',', begin);
        if (end == std::string_view::npos) end = text.size();
        std::string token;
        // Line breaks go even from inside a token, so a W and a 0 on two lines still read as W0.
        for (char c : text.substr(begin, end - begin))
            if (c != '\n') token.push_back(c);
        begin = end + 1;
        const std::string_view trimmed = Trim(token);
        if (!trimmed.empty()) tokens.emplace_back(trimmed);
    }
    return tokens;
}

// The closing comma adds no token when Split reads the text back.
std::string PieceText::Join(const std::vector<std::string>& tokens) {
    std::string text;
    for (const std::string& token : tokens) text += token + ",";
    return text;
}

std::optional<PieceKind> PieceText::KindOfId(char id) {
    switch (id) {
        case kEmptyId:
            return PieceKind::Empty;
        case 'W':
            return PieceKind::WallDefault;
        case 'C':
            return PieceKind::WallCorner;
        case 'P':
            return PieceKind::WallPipe;
        case 'L':
            return PieceKind::WallInteractable;
        case 'T':
            return PieceKind::WallInteractableTrigger;
        case 'D':
            return PieceKind::Diamond;
        case 'M':
            return PieceKind::ExtraMove;
        case 'O':
            return PieceKind::Portal;
        case 'J':
            return PieceKind::Jumper;
        case 'E':
            return PieceKind::Triangle;
        case 'Y':
            return PieceKind::LinkDiscord;
        case 'Z':
            return PieceKind::LinkSteam;
        default:
            return std::nullopt;
    }
}

PieceText::Reading PieceText::Read(std::string_view text, PieceTextPolicy policy) {
    Reading reading;
    const std::vector<std::string> tokens = Split(text);
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        const std::string& token = tokens[k];
        // Answers whether to read on.
        auto refuse = [&](const std::string& why) {
            // False makes the caller leave the loop, true makes it go on to the next token.
            if (policy == PieceTextPolicy::Strict) {
                reading.error = "token " + std::to_string(k) + " (\"" + token + "\") " + why;
                return false;
            }
            reading.warnings.push_back("skipped token \"" + token + "\" at index " +
                                       std::to_string(k) + ": " + why);
            return true;
        };
        // Must come first, as the checks below read token[1].
        if (token.size() < 2) {
            if (!refuse("has no rotation digit")) break;
            continue;
        }
        const std::optional<PieceKind> kind = KindOfId(token[0]);
        if (!kind) {
            if (!refuse(std::string("has an unknown id '") + token[0] + "'")) break;
            continue;
        }
        // Leaves before the digit and board checks, so the character after an empty cell's id is
        // not examined.
        if (*kind == PieceKind::Empty) continue;
        if (token[1] < '0' || token[1] > '9') {
            if (!refuse("has no decimal rotation digit")) break;
            continue;
        }
        if (k >= static_cast<std::size_t>(kCellCount)) {
            if (!refuse("holds a piece beyond the board")) break;
            continue;
        }
        // The index counts from the top left: 18 is column 2, row 6 from the bottom. Digits above
        // 3 are kept as written, so 5 turns the piece once. Characters after the digit survive
        // only in token.
        reading.pieces.push_back({static_cast<int>(k), token[0], *kind, token[1] - '0', token});
    }
    // A refused text yields no pieces at all, not the ones read before the bad token.
    if (!reading.error.empty()) reading.pieces.clear();
    return reading;
}

}  // namespace Zentrel::Solver
