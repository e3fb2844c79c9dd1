/*
 * Reads a float from a character range, through std::from_chars where the library has it for
 * floats and through a hand-written scanner elsewhere. The scanner first finds where the number
 * ends, then lets a string stream convert exactly that stretch.
 */
#include "engine/core/FloatText.h"

#include <cctype>
#include <limits>
#include <locale>
#include <sstream>
#include <string>
#include <system_error>

namespace Engine {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether [p, last) starts with word, ignoring case.
bool StartsWithWord(const char* p, const char* last, const char* word) {
    // The word must be given in lower case, since only the input's letters are lowered.
    for (; *word; ++word, ++p)
        if (p == last || std::tolower(static_cast<unsigned char>(*p)) != *word) return false;
    return true;
}

}  // namespace

std::from_chars_result FloatText::Parse(const char* first, const char* last, float& value) {
#if defined(__cpp_lib_to_chars)
    return std::from_chars(first, last, value);
#else
    return ParsePortable(first, last, value);
#endif
}

std::from_chars_result FloatText::ParsePortable(const char* first, const char* last, float& value) {
    const char* p = first;
    const bool negative = p != last && *p == '-';
    if (negative) ++p;
    // The longer word goes first: "inf" would also match "infinity" and stop after three of its
    // eight letters.
    for (const char* word : {"infinity", "inf"})
        if (StartsWithWord(p, last, word)) {
            const float inf = std::numeric_limits<float>::infinity();
            value = negative ? -inf : inf;
            return {p + std::char_traits<char>::length(word), std::errc{}};
        }
    if (StartsWithWord(p, last, "nan")) {
        value = negative ? -std::numeric_limits<float>::quiet_NaN()
                         : std::numeric_limits<float>::quiet_NaN();
        return {p + 3, std::errc{}};
    }

    // Counts digits on both sides of the dot together, so "5." and ".5" are numbers while "." and
    // "-" are not.
    int count = 0;
    for (; p != last && IsDigit(*p); ++p) ++count;
    if (p != last && *p == '.')
        for (++p; p != last && IsDigit(*p); ++p) ++count;
    if (count == 0) return {first, std::errc::invalid_argument};
    // An exponent counts only with its digits; "1e" reads as 1 and stops at the e.
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* e = p + 1;
        if (e != last && (*e == '+' || *e == '-')) ++e;
        if (e != last && IsDigit(*e)) {
            p = e;
            while (p != last && IsDigit(*p)) ++p;
        }
    }
    // The classic locale keeps the dot as decimal point even if the program's global locale uses a
    // comma.
    std::istringstream in(std::string(first, p));
    in.imbue(std::locale::classic());
    float read = 0.0f;
    in >> read;
    // For a number too large for a float, such as "1e50", value stays untouched, yet ptr still
    // points past the whole number.
    if (in.fail()) return {p, std::errc::result_out_of_range};
    value = read;
    return {p, std::errc{}};
}

}  // namespace Engine
