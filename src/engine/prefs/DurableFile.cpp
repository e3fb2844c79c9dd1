/*
 * Puts a text on disk through POSIX calls and copies files aside under a free name. In Write, the
 * flag ok carries a failure past the later steps, so the descriptor is still closed and the first
 * reason is the one reported.
 */
#include "engine/prefs/DurableFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Engine {

namespace {

// Reads errno, so it must run before another system call can replace the reason.
std::string Reason(const std::string& what, const std::filesystem::path& path) {
    return what + " \"" + path.string() + "\": " + std::strerror(errno);
}

bool WriteAll(int fd, std::string_view text) {
    // write may take fewer bytes than offered: if 4 of 10 go out, done is 4 and the next call
    // offers the remaining 6.
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

bool DurableFile::Write(const std::filesystem::path& path, std::string_view text,
                        std::string& error, const ReplaceHook& beforeReplace) {
    const std::filesystem::path temp = std::filesystem::path(path).concat(kTempSuffix);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = Reason("cannot create", temp);
        return false;
    }
    bool ok = WriteAll(fd, text);
    if (!ok) error = Reason("cannot write", temp);
    // The data must reach the disk before the rename, or a crash could leave the new name on an
    // incomplete file.
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        error = Reason("cannot flush", temp);
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = Reason("cannot close", temp);
    }
    if (ok && beforeReplace) beforeReplace(temp, path);
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        error = Reason("cannot rename over", path);
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // The new name lives in the folder: flush it as well. A folder that cannot be opened for this
    // (some file systems refuse) still holds the complete new file.
    std::filesystem::path folder = path.parent_path();
    // A bare file name has no parent path; its folder is the current one.
    if (folder.empty()) folder = ".";
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

std::filesystem::path DurableFile::KeepCopy(const std::filesystem::path& path,
                                            std::string_view suffix, std::error_code& ec) {
    namespace fs = std::filesystem;
    fs::path copy = fs::path(path).concat(suffix);
    for (int n = 2; fs::exists(copy, ec); ++n)
        copy = fs::path(path).concat(std::string(suffix) + "." + std::to_string(n));
    // Without options, copy_file fails on an existing target instead of overwriting it.
    fs::copy_file(path, copy, ec);
    return copy;
}

}  // namespace Engine
