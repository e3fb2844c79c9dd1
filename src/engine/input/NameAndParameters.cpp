/*
 * Turns the text of a processor or interaction list into names with key and value strings, and
 * reads a value as a number only on request. ParseList cuts the text into entries and hands each
 * one to Parse; GetFloat later searches the stored strings, so a malformed number shows up there
 * and not during parsing.
 */
#include "engine/input/NameAndParameters.h"

#include <charconv>

#include "engine/core/FloatText.h"
#include "engine/input/TextCase.h"

namespace Engine {

std::vector<NameAndParameters> NameAndParameters::ParseList(std::string_view text) {
    std::vector<NameAndParameters> list;
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        // Past the end a comma stands in, so the last entry is closed by the same branch as the
        // others. In "a(x=1,y=2),b" the comma at 5 is passed over at depth 1, and the cut falls at
        // 10.
        char c = i < text.size() ? text[i] : ',';
        if (c == '(') ++depth;
        if (c == ')' && depth > 0) --depth;
        if ((c == ',' || c == ';') && depth == 0) {
            std::string_view entry = TrimSpaces(text.substr(start, i - start));
            if (!entry.empty()) list.push_back(Parse(entry));
            start = i + 1;
        }
    }
    return list;
}

NameAndParameters NameAndParameters::Parse(std::string_view text) {
    NameAndParameters result;
    text = TrimSpaces(text);
    size_t open = text.find('(');
    result.name = std::string(TrimSpaces(text.substr(0, open)));
    if (open == std::string_view::npos) return result;
    size_t close = text.rfind(')');
    // Without a closing parenthesis the rest of the text is taken as parameters, so "a(x=1" still
    // yields x=1.
    std::string_view inner = text.substr(open + 1, close == std::string_view::npos || close < open
                                                       ? std::string_view::npos
                                                       : close - open - 1);
    size_t start = 0;
    for (size_t i = 0; i <= inner.size(); ++i) {
        if (i < inner.size() && inner[i] != ',') continue;
        std::string_view pair = inner.substr(start, i - start);
        start = i + 1;
        size_t eq = pair.find('=');
        std::string_view key = TrimSpaces(pair.substr(0, eq));
        if (key.empty()) continue;
        std::string_view value =
            eq == std::string_view::npos ? "" : TrimSpaces(pair.substr(eq + 1));
        result.parameters.emplace_back(std::string(key), std::string(value));
    }
    return result;
}

std::optional<float> NameAndParameters::GetFloat(std::string_view parameter) const {
    for (const auto& [key, value] : parameters) {
        if (!EqualsIgnoreCase(key, parameter)) continue;
        float number = 0.0f;
        const char* end = value.data() + value.size();
        auto [ptr, error] = FloatText::Parse(value.data(), end, number);
        // The number must fill the whole value. The first matching key decides: a later duplicate
        // is not tried.
        if (error != std::errc{} || ptr != end) return std::nullopt;
        return number;
    }
    return std::nullopt;
}

}  // namespace Engine
