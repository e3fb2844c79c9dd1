/*
 * Replaces "{key}" marks within a text.
 */
#include "game/utils/StringUtils.h"

namespace Halvek::Utils {

std::string StringUtils::Fill(std::string text, const std::string& key, const std::string& value) {
    const std::string mark = "{" + key + "}";
    // The search resumes behind the inserted value, so a value containing its own mark cannot loop
    // forever.
    for (std::size_t at = text.find(mark); at != std::string::npos;
         at = text.find(mark, at + value.size()))
        text.replace(at, mark.size(), value);
    return text;
}

}  // namespace Halvek::Utils
