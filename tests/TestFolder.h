#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace Zentrel::Testing {

// A new, empty folder of its own under the system's temp folder (mkdtemp), so that two runs of a
// test at the same time never share files. The caller removes it.
inline std::filesystem::path MakeTestFolder(const std::string& prefix) {
    const std::string pattern =
        (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) throw std::runtime_error("mkdtemp failed: " + pattern);
    return buffer.data();
}

}  // namespace Zentrel::Testing
