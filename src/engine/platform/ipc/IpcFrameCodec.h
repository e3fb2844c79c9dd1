#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

// The framing of the desktop chat client's local IPC: a little-endian 32-bit opcode, a
// little-endian 32-bit length and that many bytes of UTF-8 JSON.
//
// The reader collects the bytes as they come and hands out whole frames. A header with an unknown
// opcode or a length past the limit is a peer we cannot understand: the reader says Invalid and
// the caller hangs up (there is no way to find the next frame after a bad header).
class IpcFrameCodec {
public:
    enum Opcode : uint32_t { Handshake = 0, Frame = 1, Close = 2, Ping = 3, Pong = 4 };
    static constexpr size_t kHeaderSize = 8;

    struct Message {
        uint32_t opcode = 0;
        std::string body;
    };
    enum class Status { NeedMore, Ready, Invalid };

    explicit IpcFrameCodec(size_t maxBodySize) : maxBodySize_(maxBodySize) {}

    static std::string Encode(uint32_t opcode, std::string_view body);

    void Append(const char* data, size_t size) { buffer_.append(data, size); }
    // The next whole frame, if one has arrived.
    Status Next(Message& message);
    void Clear() { buffer_.clear(); }
    size_t buffered() const { return buffer_.size(); }

private:
    size_t maxBodySize_;
    std::string buffer_;
};

}  // namespace Engine
