#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

// Replaces a file's text so that a crash or a power cut leaves either the old text or the new one:
// the text goes to a temporary file beside it, which is flushed to the disk, renamed over the
// file, and the folder is flushed too so that the rename itself survives.
//
// The temporary file has a name of its own for each write (path + ".tmp." and six letters) and is
// created new: a link or any file already of that name is never written through, and two writers
// never share one.
class DurableFile {
public:
    static constexpr std::string_view kTempSuffix = ".tmp";

    // False, with the reason in error, when the text could not be put in place; the old file is
    // then untouched and no temporary file is left behind. cause, when given, gets the errno of
    // the failure (ENOSPC for a full disk).
    // beforeReplace, when given, runs with the complete temporary file just before the rename
    // (tests use it to look at both files at that moment).
    using ReplaceHook =
        std::function<void(const std::filesystem::path& temp, const std::filesystem::path& file)>;
    static bool Write(const std::filesystem::path& path, std::string_view text, std::string& error,
                      const ReplaceHook& beforeReplace = nullptr, int* cause = nullptr);

    // Whether name is one of the temporary files of file's writes.
    static bool IsTempOf(const std::filesystem::path& file, const std::filesystem::path& name);
    // Removes what an interrupted write of path left beside it: its temporary files (regular
    // files or links, never a folder). Only the game that holds the data folder may call it: the
    // temporary file of another game's write in progress has the same form.
    static void RemoveLeftovers(const std::filesystem::path& path);

    // Copies a damaged file aside as path + suffix, or path + suffix + ".2", ".3"... when an older
    // copy from an earlier accident is there, so that no copy is ever replaced. Answers the copy's
    // path; ec tells whether the copy was made.
    static std::filesystem::path KeepCopy(const std::filesystem::path& path,
                                          std::string_view suffix, std::error_code& ec);
};

}  // namespace Engine
