/*
 * Encode puts a header before a body; Next takes at most one frame off the front of the buffer, so
 * a caller repeats it until it stops returning Ready.
 */
#include "engine/platform/ipc/IpcFrameCodec.h"

namespace Engine {

namespace {

void PutU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

uint32_t GetU32(const std::string& in, size_t at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<uint32_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
    return v;
}

}  // namespace

std::string IpcFrameCodec::Encode(uint32_t opcode, std::string_view body) {
    std::string out;
    out.reserve(kHeaderSize + body.size());
    PutU32(out, opcode);
    PutU32(out, static_cast<uint32_t>(body.size()));
    out.append(body);
    return out;
}

IpcFrameCodec::Status IpcFrameCodec::Next(Message& message) {
    if (buffer_.size() < kHeaderSize) return Status::NeedMore;
    const uint32_t opcode = GetU32(buffer_, 0);
    const uint32_t length = GetU32(buffer_, 4);
    // Checked before the body is awaited, so an oversized length is refused as soon as its header
    // is in.
    if (opcode > Pong || length > maxBodySize_) return Status::Invalid;
    if (buffer_.size() < kHeaderSize + length) return Status::NeedMore;
    message.opcode = opcode;
    message.body.assign(buffer_, kHeaderSize, length);
    buffer_.erase(0, kHeaderSize + length);
    return Status::Ready;
}

}  // namespace Engine
