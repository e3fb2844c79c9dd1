#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

// Replaces a file's text so that a crash or a power cut leaves either the old text or the new one:
// the text goes to path + ".tmp", which is flushed to the disk, renamed over the file, and the
// folder is flushed too so that the rename itself survives.
class DurableFile {
public:
    static constexpr std::string_view kTempSuffix = ".tmp";

    // False, with the reason in error, when the text could not be put in place; the old file is
    // then untouched and no temporary file is left behind.
    static bool Write(const std::filesystem::path& path, std::string_view text, std::string& error);
};

}  // namespace Engine
