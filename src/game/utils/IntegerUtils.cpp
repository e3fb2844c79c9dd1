#include "game/utils/IntegerUtils.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <stdexcept>
#include <string>
#include <system_error>

namespace Halvek::Utils {

int IntegerUtils::ToInt(float value) {
    return ToInt(static_cast<double>(value));
}

int IntegerUtils::ToInt(double value) {
    // A plain cast is undefined outside the int range, so saturate first.
    if (std::isnan(value)) return 0;
    const double truncated = std::trunc(value);
    if (truncated <= static_cast<double>(INT_MIN)) return INT_MIN;
    if (truncated >= static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(truncated);
}

int IntegerUtils::ToInt(bool value) {
    return value ? 1 : 0;
}

int IntegerUtils::ToInt(std::string_view text) {
    const auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);

    // from_chars takes a minus sign but no plus sign, so a plus is stripped here; what remains
    // must not start with a second sign.
    std::string_view digits = text;
    if (digits.starts_with('+')) {
        digits.remove_prefix(1);
        if (digits.starts_with('-')) {
            throw std::invalid_argument("ToInt: not a decimal integer: \"" + std::string(text) +
                                        "\"");
        }
    }

    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error == std::errc::result_out_of_range) {
        throw std::out_of_range("ToInt: beyond the int range: \"" + std::string(text) + "\"");
    }
    if (error != std::errc{} || end != digits.data() + digits.size()) {
        throw std::invalid_argument("ToInt: not a decimal integer: \"" + std::string(text) + "\"");
    }
    return value;
}

int IntegerUtils::ToInt(const char* text) {
    if (text == nullptr) throw std::invalid_argument("ToInt: no text");
    return ToInt(std::string_view(text));
}

int IntegerUtils::ToInt(char c) {
    if (c < '0' || c > '9') {
        throw std::invalid_argument(std::string("ToInt: not a digit: '") + c + "'");
    }
    return c - '0';
}

int IntegerUtils::MirrorClamp(int value, int max) {
    if (max == 0) throw std::invalid_argument("MirrorClamp: max is 0");
    // INT_MIN % -1 overflows in the hardware divide; the remainder is 0 anyway.
    if (max == -1) return 0;
    return value % max;
}

}  // namespace Halvek::Utils
