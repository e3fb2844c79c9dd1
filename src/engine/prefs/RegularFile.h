#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace Engine {

// Reads a file that comes from outside the game: the player's data folder, a level named on the
// command line. Only a regular file is read. The test is made on the opened descriptor, not on the
// name beforehand, so nothing can be swapped in between; a link in the file's own place is never
// followed (the game did not make it), a FIFO or a device never blocks the start, and no more than
// a bound is read, so a huge file costs no more than a small one.
class RegularFile {
public:
    enum class Status {
        Read,        // text holds the whole file
        Missing,     // nothing of that name
        NotAFile,    // a folder, a FIFO, a socket or a device
        Link,        // a symbolic link
        TooLarge,    // more than the bound
        Unreadable,  // no permission, an input error
    };

    struct Result {
        Status status = Status::Missing;
        std::string text;
        // What is wrong, for a message after the file's name: "is a folder, not a file".
        std::string problem;
        bool ok() const { return status == Status::Read; }
        // A folder, a link, or a file that cannot be read: the player's own, which the game
        // neither reads nor replaces.
        bool notOurs() const {
            return status == Status::NotAFile || status == Status::Link ||
                   status == Status::Unreadable;
        }
    };

    static Result Read(const std::filesystem::path& path, std::size_t maxBytes);
};

}  // namespace Engine
