/*
 * Checks the frame codec on bytes in memory, with no socket: the eight header bytes Encode puts
 * before a body, and what a reader makes of them. Bytes go in through Append and come out through
 * Next, which reports Ready, NeedMore or Invalid. Each reader is built with a body limit, and the
 * last test probes it from both sides.
 */
#include <gtest/gtest.h>

#include "engine/platform/ipc/IpcFrameCodec.h"

namespace Engine {

TEST(IpcFrameCodecTest, EncodesLittleEndianOpcodeAndLengthBeforeTheBody) {
    const std::string frame = IpcFrameCodec::Encode(IpcFrameCodec::Ping, "{\"a\":1}");
    // The header holds zero bytes, so the length is given outright: 8 of header and 7 of body make
    // 15.
    const std::string expected("\x03\x00\x00\x00\x07\x00\x00\x00{\"a\":1}", 15);
    EXPECT_EQ(frame, expected);
}

TEST(IpcFrameCodecTest, HandsOutWholeFramesHoweverTheBytesArrive) {
    const std::string stream = IpcFrameCodec::Encode(IpcFrameCodec::Frame, "{\"x\":\"first\"}") +
                               IpcFrameCodec::Encode(IpcFrameCodec::Close, "{}");
    // The small steps cut the 31-byte stream within headers and bodies; steps of 8 deliver the
    // first header with none of its body.
    for (size_t chunk : {size_t{1}, size_t{3}, size_t{8}, stream.size()}) {
        IpcFrameCodec reader(1024);
        std::vector<IpcFrameCodec::Message> got;
        for (size_t at = 0; at < stream.size(); at += chunk) {
            reader.Append(stream.data() + at, std::min(chunk, stream.size() - at));
            IpcFrameCodec::Message m;
            while (reader.Next(m) == IpcFrameCodec::Status::Ready) got.push_back(m);
        }
        ASSERT_EQ(got.size(), 2u) << "chunks of " << chunk;
        EXPECT_EQ(got[0].opcode, IpcFrameCodec::Frame);
        EXPECT_EQ(got[0].body, "{\"x\":\"first\"}");
        EXPECT_EQ(got[1].opcode, IpcFrameCodec::Close);
        EXPECT_EQ(reader.buffered(), 0u);
    }
}

TEST(IpcFrameCodecTest, RefusesAnUnknownOpcodeAndALengthPastTheLimit) {
    struct Case {
        const char* name;
        std::string header;
    } cases[] = {
        {"opcode 5", std::string("\x05\x00\x00\x00\x02\x00\x00\x00", 8)},
        {"opcode with a high byte", std::string("\x01\x00\x00\x80\x02\x00\x00\x00", 8)},
        {"length one past the limit", std::string("\x01\x00\x00\x00\x01\x01\x00\x00", 8)},
        {"length near 4 GiB", std::string("\x01\x00\x00\x00\xff\xff\xff\xff", 8)},
    };
    for (const Case& c : cases) {
        IpcFrameCodec reader(256);
        // Only the header goes in, so the refusal cannot wait for a body. Length bytes 01 01 00 00
        // read as 257, against a limit of 256.
        reader.Append(c.header.data(), c.header.size());
        IpcFrameCodec::Message m;
        EXPECT_EQ(reader.Next(m), IpcFrameCodec::Status::Invalid) << c.name;
    }
    // The limit itself is allowed, and waits for its body.
    IpcFrameCodec reader(256);
    const std::string atLimit("\x01\x00\x00\x00\x00\x01\x00\x00", 8);
    reader.Append(atLimit.data(), atLimit.size());
    IpcFrameCodec::Message m;
    EXPECT_EQ(reader.Next(m), IpcFrameCodec::Status::NeedMore);
}

}  // namespace Engine
