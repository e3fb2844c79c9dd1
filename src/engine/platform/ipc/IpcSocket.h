#pragma once

#include <cstddef>
#include <filesystem>

namespace Engine {

// A non-blocking Unix stream socket to a local peer. No call ever waits: an operation that cannot
// go on at once says so and leaves the rest for the next try.
class IpcSocket {
public:
    // What a read or write did.
    enum class Io { Done, WouldBlock, Closed };

    IpcSocket() = default;
    ~IpcSocket() { Close(); }
    IpcSocket(const IpcSocket&) = delete;
    IpcSocket& operator=(const IpcSocket&) = delete;

    // Connects to the socket file at path; false when nothing listens there (or the listener's
    // queue is full, which counts the same: a peer that far behind is no use to us).
    bool Connect(const std::filesystem::path& path);
    bool IsOpen() const { return fd_ >= 0; }
    void Close();

    // Sends up to size bytes; count says how many went.
    Io Send(const char* data, size_t size, size_t& count);
    // Reads up to size bytes; count says how many came. Closed: the peer has gone.
    Io Receive(char* data, size_t size, size_t& count);

private:
    int fd_ = -1;
};

}  // namespace Engine
