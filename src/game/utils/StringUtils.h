#pragma once

#include <string>

namespace Halvek::Utils {

// Text helpers.
class StringUtils {
public:
    // text with every "{key}" replaced by value.
    static std::string Fill(std::string text, const std::string& key, const std::string& value);
};

}  // namespace Halvek::Utils
