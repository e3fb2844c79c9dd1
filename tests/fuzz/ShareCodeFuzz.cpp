// The share code, as the editor's paste button and `zentrel share decode` read it:
// ShareCode::Decode. A code is either refused with a message or read to a level that a level file
// can hold, whose own code reads back to the same level file.

#include <string_view>

#include <nlohmann/json.hpp>

#include "fuzz/FuzzCheck.h"
#include "game/board/ShareCode.h"

using namespace Zentrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view code(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::optional<GameLevel> level = ShareCode::Decode(code, error);
    if (!level) {
        FUZZ_CHECK(!error.empty(), "a refused code has no message");
        return 0;
    }
    const std::string file = ShareCode::FileText(*level);
    std::string why;
    FUZZ_CHECK(GameLevel::FromJson(nlohmann::json::parse(file), "decoded", why).has_value(),
               "a decoded level does not read as a level file: " + why);
    std::optional<std::string> again = ShareCode::Encode(*level, error);
    FUZZ_CHECK(again.has_value(), "a decoded level has no code of its own: " + error);
    std::optional<GameLevel> back = ShareCode::Decode(*again, error);
    FUZZ_CHECK(back.has_value(), "a level's own code is refused: " + error);
    FUZZ_CHECK(ShareCode::FileText(*back) == file, "a code does not read back to the same file");
    return 0;
}
