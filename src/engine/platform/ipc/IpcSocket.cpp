#include "engine/platform/ipc/IpcSocket.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Engine {

bool IpcSocket::Connect(const std::filesystem::path& path) {
    Close();
    const std::string& name = path.native();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (name.empty() || name.size() >= sizeof(address.sun_path)) return false;
    std::memcpy(address.sun_path, name.c_str(), name.size() + 1);
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    // A Unix socket connects at once or not at all; EAGAIN means the listener's queue is full.
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

void IpcSocket::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

IpcSocket::Io IpcSocket::Send(const char* data, size_t size, size_t& count) {
    count = 0;
    if (fd_ < 0) return Io::Closed;
    while (count < size) {
        // MSG_NOSIGNAL: a peer that went away is an answer, not a signal that ends the game.
        ssize_t n = ::send(fd_, data + count, size - count, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            count += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return Io::WouldBlock;
        return Io::Closed;
    }
    return Io::Done;
}

IpcSocket::Io IpcSocket::Receive(char* data, size_t size, size_t& count) {
    count = 0;
    if (fd_ < 0) return Io::Closed;
    for (;;) {
        ssize_t n = ::recv(fd_, data, size, MSG_DONTWAIT);
        if (n > 0) {
            count = static_cast<size_t>(n);
            return Io::Done;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return Io::WouldBlock;
        return Io::Closed;  // 0: an orderly close; anything else: the connection broke
    }
}

}  // namespace Engine
