#include "engine/prefs/DurableFile.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace Engine {

namespace {

std::string Reason(const std::string& what, const std::filesystem::path& path, int e) {
    return what + " \"" + path.string() + "\": " + std::strerror(e);
}

bool WriteAll(int fd, std::string_view text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = ENOSPC;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

constexpr std::string_view kTempLetters = "XXXXXX";

}  // namespace

bool DurableFile::Write(const std::filesystem::path& path, std::string_view text,
                        std::string& error, const ReplaceHook& beforeReplace, int* cause) {
    // mkostemp creates the file with O_CREAT | O_EXCL under a fresh name: a link in its place is
    // not followed and no other writer's file is opened.
    std::string pattern =
        path.string() + std::string(kTempSuffix) + "." + std::string(kTempLetters);
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int failure = 0;
    auto fail = [&](const std::string& what, const std::filesystem::path& where) {
        failure = errno;
        error = Reason(what, where, failure);
        return false;
    };
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        fail("cannot create a file beside", path);
        if (cause) *cause = failure;
        return false;
    }
    const std::filesystem::path temp(name.data());
    bool ok = ::fchmod(fd, 0644) == 0 || fail("cannot set the mode of", temp);
    ok = ok && (WriteAll(fd, text) || fail("cannot write", temp));
    ok = ok && (::fsync(fd) == 0 || fail("cannot flush", temp));
    if (::close(fd) != 0 && ok) ok = fail("cannot close", temp);
    if (ok && beforeReplace) beforeReplace(temp, path);
    ok = ok && (::rename(temp.c_str(), path.c_str()) == 0 || fail("cannot rename over", path));
    if (!ok) {
        ::unlink(temp.c_str());
        if (cause) *cause = failure;
        return false;
    }
    // The new name lives in the folder: flush it as well. A folder that cannot be opened for this
    // (some file systems refuse) still holds the complete new file.
    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool DurableFile::IsTempOf(const std::filesystem::path& file, const std::filesystem::path& name) {
    const std::string base = file.filename().string() + std::string(kTempSuffix);
    const std::string n = name.filename().string();
    // The old single name too, which an older version's interrupted write left.
    if (n == base) return true;
    return n.size() == base.size() + 1 + kTempLetters.size() &&
           n.compare(0, base.size(), base) == 0 && n[base.size()] == '.';
}

void DurableFile::RemoveLeftovers(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!IsTempOf(path, it->path())) continue;
        std::error_code kind;
        const fs::file_status status = it->symlink_status(kind);
        if (kind) continue;
        // A link is removed as a link (its target is left alone); a folder is the player's own.
        if (fs::is_regular_file(status) || fs::is_symlink(status)) ::unlink(it->path().c_str());
    }
}

std::filesystem::path DurableFile::KeepCopy(const std::filesystem::path& path,
                                            std::string_view suffix, std::error_code& ec) {
    namespace fs = std::filesystem;
    fs::path copy = fs::path(path).concat(suffix);
    for (int n = 2; fs::exists(fs::symlink_status(copy, ec)); ++n)
        copy = fs::path(path).concat(std::string(suffix) + "." + std::to_string(n));
    // A signal may interrupt the copy (a timer's, as under the fuzzer): it starts again. A copy
    // that fails is not left half written, where a later start would take it for the damaged file.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (fs::copy_file(path, copy, ec)) return copy;
        if (ec == std::errc::file_exists) break;  // not ours to remove
        std::error_code ignored;
        fs::remove(copy, ignored);
        if (ec != std::errc::interrupted) break;
    }
    return copy;
}

}  // namespace Engine
