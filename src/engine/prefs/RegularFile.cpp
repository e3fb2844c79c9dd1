/*
 * Opens the path first and then judges the open descriptor, so the checks and the bytes concern
 * the same file. Read maps a failed open to a status by its errno, rejects a descriptor that is no
 * regular file or is over the bound, and otherwise reads until end of file. Once open has
 * succeeded, failures only set the result, so control still reaches the one close at the end.
 */
#include "engine/prefs/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Engine {

namespace {

RegularFile::Result Fail(RegularFile::Status status, std::string problem) {
    RegularFile::Result r;
    r.status = status;
    r.problem = std::move(problem);
    return r;
}

// Divides down to whole units, so 1536 bytes reads as "1 KiB".
std::string Size(std::size_t bytes) {
    if (bytes >= 1024 * 1024) return std::to_string(bytes / (1024 * 1024)) + " MiB";
    if (bytes >= 1024) return std::to_string(bytes / 1024) + " KiB";
    return std::to_string(bytes) + " bytes";
}

}  // namespace

RegularFile::Result RegularFile::Read(const std::filesystem::path& path, std::size_t maxBytes) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer for ever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // Kept at once, since the lstat below may overwrite errno.
        const int e = errno;
        struct stat st {};
        if (e == ENOENT) return Fail(Status::Missing, "cannot be read: it does not exist");
        if (e == ELOOP || (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)))
            return Fail(Status::Link, "is a link; links are not followed");
        if (e == ENXIO) return Fail(Status::NotAFile, "is not a regular file");
        return Fail(Status::Unreadable, std::string("cannot be read: ") + std::strerror(e));
    }
    struct stat st {};
    Result r;
    if (::fstat(fd, &st) != 0) {
        r = Fail(Status::Unreadable, std::string("cannot be read: ") + std::strerror(errno));
    } else if (S_ISDIR(st.st_mode)) {
        r = Fail(Status::NotAFile, "is a folder, not a file");
    } else if (!S_ISREG(st.st_mode)) {
        r = Fail(Status::NotAFile, "is not a regular file (a FIFO, a socket or a device)");
    } else if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        r = Fail(Status::TooLarge, "is larger than " + Size(maxBytes));
    } else {
        // The size can change while reading: read at most one byte past the bound to see it.
        r.status = Status::Read;
        // The spare byte lets a file of unchanged size end without growing: 100 bytes get a buffer
        // of 101, the first read may fill 100, and the next returns 0.
        r.text.resize(static_cast<std::size_t>(st.st_size) + 1);
        std::size_t done = 0;
        for (;;) {
            if (done == r.text.size()) {
                // A full buffer longer than the bound proves the file too large; the check after
                // the loop reports it.
                if (r.text.size() > maxBytes) break;
                r.text.resize(std::min(maxBytes + 1, r.text.size() * 2 + 64));
            }
            const ssize_t n = ::read(fd, r.text.data() + done, r.text.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                // Fail replaces the whole result, so text read before the error is dropped.
                r = Fail(Status::Unreadable,
                         std::string("cannot be read: ") + std::strerror(errno));
                break;
            }
            if (n == 0) break;
            done += static_cast<std::size_t>(n);
        }
        if (r.status == Status::Read) {
            r.text.resize(done);
            if (done > maxBytes) r = Fail(Status::TooLarge, "is larger than " + Size(maxBytes));
        }
    }
    ::close(fd);
    return r;
}

}  // namespace Engine
