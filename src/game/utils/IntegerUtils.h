#pragma once

#include <string_view>

namespace Halvek::Utils {

// Conversions to int and integer arithmetic.
class IntegerUtils {
public:
    IntegerUtils() = delete;

    // value truncated toward zero; beyond the int range it saturates, and NaN gives 0.
    static int ToInt(float value);
    static int ToInt(double value);

    // 1 or 0.
    static int ToInt(bool value);

    // The decimal integer the text spells: an optional sign and digits, with surrounding blanks
    // allowed. Other text throws std::invalid_argument, a number beyond int std::out_of_range.
    static int ToInt(std::string_view text);
    // Without this a string literal would take the bool overload.
    static int ToInt(const char* text);

    // The digit c spells; any other character throws std::invalid_argument.
    static int ToInt(char c);

    // value modulo max, the remainder taking the sign of value. Throws std::invalid_argument
    // when max is 0.
    static int MirrorClamp(int value, int max);
};

}  // namespace Halvek::Utils
