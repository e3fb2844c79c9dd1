#include "engine/prefs/DataFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/core/Log.h"

namespace Engine {

namespace fs = std::filesystem;

namespace {

bool Within(const fs::path& file, const fs::path& folder) {
    const fs::path f = file.lexically_normal();
    const fs::path d = folder.lexically_normal();
    auto fi = f.begin();
    for (auto di = d.begin(); di != d.end(); ++di, ++fi) {
        if (di->empty()) continue;  // the trailing separator of "dir/"
        if (fi == f.end() || *fi != *di) return false;
    }
    return true;
}

}  // namespace

bool DataFolder::Claim(const fs::path& folder) {
    Release();
    folder_ = folder;
    if (folder.empty()) return true;
    const fs::path lockFile = folder / kLockName;
    // O_NOFOLLOW: a link in the lock's place would make the game create or lock a file elsewhere.
    lockFd_ =
        ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (lockFd_ < 0)
        lockFd_ = ::open(lockFile.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (lockFd_ < 0) {
        // No lock can be made here (a read-only folder, a folder in the lock's place): the game
        // runs, and any save that fails says so.
        Log::Write(Log::Level::Warning, "DataFolder: cannot make the lock \"" + lockFile.string() +
                                            "\": " + std::strerror(errno));
        return true;
    }
    if (::flock(lockFd_, LOCK_EX | LOCK_NB) == 0) return true;
    const int e = errno;
    if (e != EWOULDBLOCK) {
        Log::Write(Log::Level::Warning,
                   "DataFolder: cannot lock \"" + lockFile.string() + "\": " + std::strerror(e));
        return true;
    }
    heldElsewhere_ = true;
    TellLasting(kLockOwner,
                "Another game is using this data folder: progress of this game cannot be saved");
    return false;
}

void DataFolder::Release() {
    if (lockFd_ >= 0) ::close(lockFd_);  // closing the last descriptor lets the lock go
    lockFd_ = -1;
    if (heldElsewhere_) Withdraw(kLockOwner);
    if (!failing_.empty()) Withdraw(kSaveOwner);
    heldElsewhere_ = false;
    failing_.clear();
    told_.clear();
    folder_.clear();
}

bool DataFolder::MayWrite(const fs::path& file) {
    return !(heldElsewhere_ && Within(file, folder_));
}

bool DataFolder::Write(const fs::path& file, std::string_view text,
                       const DurableFile::ReplaceHook& beforeReplace) {
    if (!MayWrite(file)) return false;  // told once, when the folder was claimed
    std::string error;
    int cause = failWritesWith;
    bool ok = false;
    if (cause != 0)
        error = "cannot write \"" + file.string() + "\": " + std::strerror(cause);
    else
        ok = DurableFile::Write(file, text, error, beforeReplace, &cause);
    const std::string key = file.lexically_normal().string();
    if (ok) {
        if (failing_.erase(key) && failing_.empty()) Withdraw(kSaveOwner);
        return true;
    }
    Log::Write(Log::Level::Error, "DataFolder: " + error);
    const bool first = failing_.empty();
    failing_.insert(key);
    if (first) {
        // Told once: every later save tries again, and the line stays until they all work.
        TellLasting(kSaveOwner, SaveFailedLine(cause), error);
    }
    return false;
}

void DataFolder::RemoveLeftovers(const fs::path& file) {
    // Another game's write in progress leaves a temporary file of the same form.
    if (MayWrite(file)) DurableFile::RemoveLeftovers(file);
}

RegularFile::Result DataFolder::ReadStore(const fs::path& file, std::size_t maxBytes,
                                          std::string_view what, bool& writable) {
    RegularFile::Result read = RegularFile::Read(file, maxBytes);
    if (read.notOurs()) {
        writable = false;
        Tell(std::string(what) + " cannot be saved: " + file.filename().string() + " " +
                 read.problem,
             "\"" + file.string() + "\"");
    }
    return read;
}

void DataFolder::KeepDamaged(const fs::path& file, std::string_view suffix,
                             const std::string& cannotKeep, const std::string& keptAs,
                             bool& writable) {
    // Another game holds the folder: its file is neither copied nor replaced from here.
    if (!MayWrite(file)) return;
    // An older copy from an earlier accident is kept too: the new one takes the first free name.
    std::error_code ec;
    const fs::path copy = DurableFile::KeepCopy(file, suffix, ec);
    if (ec) {
        writable = false;
        Tell(cannotKeep,
             "cannot copy \"" + file.string() + "\" to \"" + copy.string() + "\": " + ec.message());
        return;
    }
    Tell(keptAs + copy.filename().string(), "\"" + copy.string() + "\"");
}

void DataFolder::Tell(const std::string& line, const std::string& detail) {
    TellLasting({}, line, detail);
}

void DataFolder::TellLasting(std::string_view owner, const std::string& line,
                             const std::string& detail) {
    Log::Notice(detail.empty() ? line : line + " (" + detail + ")");
    // Kept for ShowAgain while a folder is held: the newest passing line and each owner's.
    if (!folder_.empty()) {
        std::erase_if(told_, [&](const Told& t) { return t.owner == owner; });
        told_.push_back({std::string(owner), line});
    }
    if (onScreen) onScreen(owner, line);
}

void DataFolder::Withdraw(std::string_view owner) {
    std::erase_if(told_, [&](const Told& t) { return t.owner == owner; });
    if (onWithdraw) onWithdraw(owner);
}

void DataFolder::ShowAgain() {
    if (!onScreen) return;
    for (const Told& t : told_) onScreen(t.owner, t.line);
}

std::string DataFolder::Cause(int errnum) {
    switch (errnum) {
        case ENOSPC:
            return "disk full";
        case EDQUOT:
            return "disk quota reached";
        case EROFS:
            return "the folder is read-only";
        case EACCES:
        case EPERM:
            return "no permission to write in the folder";
        case EIO:
            return "the disk reports an error";
        default: {
            std::string why = std::strerror(errnum);
            if (!why.empty())
                why[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(why[0])));
            return why;
        }
    }
}

std::string DataFolder::SaveFailedLine(int errnum) {
    return "Progress cannot be saved: " + Cause(errnum);
}

}  // namespace Engine
