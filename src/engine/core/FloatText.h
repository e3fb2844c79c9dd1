#pragma once

#include <charconv>

namespace Engine {

// Reads a float as std::from_chars does: no leading spaces, no plus sign, a dot whatever the
// locale, the end of what was read in ptr. The web build's libc++ (13) has from_chars for
// integers only; there the portable reader stands in.
class FloatText {
public:
    static std::from_chars_result Parse(const char* first, const char* last, float& value);
    // The same grammar read without from_chars: decimal digits with an optional fraction and
    // exponent, or inf, infinity, nan, after an optional minus.
    static std::from_chars_result ParsePortable(const char* first, const char* last, float& value);
};

}  // namespace Engine
