#include "game/board/ShareCode.h"

#include <cstdint>
#include <fstream>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/AssetDir.h"

namespace Zentrel {
namespace {

// Binary mode keeps the line ends as they are on disk, which the exact text comparison needs. A
// file that cannot be opened reads as empty text.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::filesystem::path ShippedLevel(int n) {
    char name[32];
    std::snprintf(name, sizeof name, "level%02d.json", n);
    return Engine::AssetDir::Root() / "levels" / name;
}

// A failure is reported with EXPECT_TRUE because ASSERT_TRUE needs a function that returns void;
// the caller then goes on with a default level.
GameLevel Load(const std::filesystem::path& file) {
    std::string error;
    auto level = GameLevel::Load(file, error);
    EXPECT_TRUE(level) << error;
    return level.value_or(GameLevel{});
}

std::string CodeOf(const GameLevel& level) {
    std::string error;
    auto code = ShareCode::Encode(level, error);
    EXPECT_TRUE(code) << error;
    return code.value_or("");
}

TEST(ShareCode, EveryShippedLevelComesBackAsTheSameFile) {
    std::size_t longest = 0;
    for (int n = 1; n <= 90; ++n) {
        const std::string file = ReadFile(ShippedLevel(n));
        const std::string code = CodeOf(Load(ShippedLevel(n)));
        longest = std::max(longest, code.size());
        for (char c : code) ASSERT_TRUE(std::isdigit(c) || std::isupper(c)) << code;
        std::string error;
        auto back = ShareCode::Decode(code, error);
        ASSERT_TRUE(back) << "level " << n << ": " << error;
        EXPECT_EQ(ShareCode::FileText(*back), file) << "level " << n;
    }
    EXPECT_LT(longest, 120u);
}

// Levels of the editor that are not like the shipped ones: an empty board, characters off the
// cell centres, a large budget, every rotation, pieces in the first and the last cell.
TEST(ShareCode, EditorLevelsComeBackExactly) {
    GameLevel fresh;  // what the editor starts from: no text at all
    GameLevel odd;
    odd.characterPositions = {{0, 0}, {0.25f, -999.5f}, {-7.5f, 3.5f}};
    odd.moveCount = 1000;
    odd.reversed = true;
    std::string text;
    // Builds 8 rows of 16 cells, with a line break after cells 15, 31 and so on up to 111, but
    // none after 127. Cells 40 and 41 are row 3, columns 9 and 10; with the first and last cell
    // they cover rotations 0 to 3.
    for (int k = 0; k < 128; ++k) {
        text += k == 0 ? "W0," : k == 127 ? "Z3," : k == 40 ? "E2," : k == 41 ? "J1," : "A0,";
        if (k % 16 == 15 && k < 127) text += '\n';
    }
    odd.entityData = text;
    GameLevel none = odd;
    none.characterPositions.clear();
    none.moveCount = 0;
    for (const GameLevel& level : {fresh, odd, none}) {
        std::string error;
        auto back = ShareCode::Decode(CodeOf(level), error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(ShareCode::FileText(*back), ShareCode::FileText(level));
    }
}

TEST(ShareCode, ReadsLowerCaseLookalikesAndSeparators) {
    const GameLevel level = Load(ShippedLevel(90));
    std::string code = CodeOf(level);
    std::string typed;
    for (size_t i = 0; i < code.size(); ++i) {
        char c = static_cast<char>(std::tolower(static_cast<unsigned char>(code[i])));
        // The letters O and L are not code symbols, so o can only stand for 0 and l for 1.
        if (c == '0') c = 'o';
        if (c == '1') c = 'l';
        typed += c;
        // A separator follows each fifth symbol: a dash after index 4, a line break after 9, a
        // dash after 14.
        if (i % 5 == 4) typed += i % 10 == 9 ? "\n" : "-";
    }
    std::string error;
    auto back = ShareCode::Decode(" " + typed + " ", error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(ShareCode::FileText(*back), ShareCode::FileText(level));
}

TEST(ShareCode, RefusesEveryDamagedCodeWhole) {
    const std::string code = CodeOf(Load(ShippedLevel(45)));
    std::string error;
    // Every symbol changed to every other one, one dropped, one doubled: never a level.
    for (size_t i = 0; i < code.size(); ++i) {
        for (char c : std::string("0123456789ABCDEFGHJKMNPQRSTVWXYZ")) {
            if (c == code[i]) continue;
            std::string changed = code;
            changed[i] = c;
            EXPECT_FALSE(ShareCode::Decode(changed, error)) << changed;
        }
        EXPECT_FALSE(ShareCode::Decode(code.substr(0, i) + code.substr(i + 1), error));
        // Doubles symbol i: with ABC and i = 1 this joins AB and BC to ABBC.
        EXPECT_FALSE(ShareCode::Decode(code.substr(0, i + 1) + code.substr(i), error));
    }
    // Sees only the message of the last Decode above, for the code with its final symbol doubled.
    EXPECT_NE(error.find("damaged"), std::string::npos) << error;

    const struct {
        std::string code;
        std::string says;
    } refused[] = {
        {"", "empty"},           {" - ", "empty"},
        {code + "!", "\"!\""},   {"\xc3\xa9" + code, "letters and digits only"},
        {"U" + code, "\"U\""},   {std::string(2000, '0'), "far shorter"},
        {"00000000", "damaged"},
    };
    for (const auto& r : refused) {
        EXPECT_FALSE(ShareCode::Decode(r.code, error)) << r.code;
        EXPECT_NE(error.find(r.says), std::string::npos) << error;
    }
}

// A code as an encoder of this layout would write it, with the pieces given as they are: one the
// game's encoder can never make, since it writes one piece for each cell.
struct Piece {
    int cell;
    char id;
};
std::string CodeWith(const std::vector<Piece>& pieces) {
    std::vector<std::uint8_t> bytes;
    std::size_t used = 0;
    auto put = [&](std::uint32_t value, int bits) {
        for (int i = bits - 1; i >= 0; --i, ++used) {
            if (used % 8 == 0) bytes.push_back(0);
            if ((value >> i) & 1u) bytes.back() |= static_cast<std::uint8_t>(0x80u >> (used % 8));
        }
    };
    auto count = [&](std::uint32_t value) {
        do {
            put(value & 7u, 3);
            value >>= 3;
            put(value != 0, 1);
        } while (value != 0);
    };
    put(ShareCode::kFirstVersion, 8);  // no designer's solution: written in the first version
    put(0, 1);  // not reversed
    count(3);   // the budget
    count(2);   // two characters, on cells 33 and 42
    for (std::uint32_t cell : {33u, 42u}) put(1, 1), put(cell, 7);
    put(1, 1);
    count(static_cast<std::uint32_t>(pieces.size()));
    for (const Piece& p : pieces)
        put(static_cast<std::uint32_t>(p.cell), 7), put(p.id - 'A', 5), put(0, 2);
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::uint8_t b : bytes) {
        crc ^= b;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    crc = ~crc;
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<std::uint8_t>(crc >> shift));
    const std::string symbols = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
    std::string code;
    std::uint32_t buffer = 0;
    int held = 0;
    for (std::uint8_t b : bytes) {
        buffer = (buffer << 8) | b;
        for (held += 8; held >= 5; held -= 5) code += symbols[(buffer >> (held - 5)) & 31u];
    }
    if (held > 0) code += symbols[(buffer << (5 - held)) & 31u];
    return code;
}

TEST(ShareCode, RefusesTwoPiecesInOneCell) {
    std::string error;
    const auto apart = ShareCode::Decode(CodeWith({{20, 'W'}, {21, 'D'}}), error);
    ASSERT_TRUE(apart) << error;
    EXPECT_EQ(apart->entityData.substr(20 * 3 + 1, 6), "W0,D0,") << "the layout written here";
    // Read as given, the second would take the first one's place and one piece would be lost.
    EXPECT_FALSE(ShareCode::Decode(CodeWith({{20, 'W'}, {20, 'D'}}), error));
    EXPECT_NE(error.find("damaged"), std::string::npos) << error;
}

TEST(ShareCode, RefusesLevelsItCannotHoldExactly) {
    GameLevel level = Load(ShippedLevel(1));
    const std::string good = level.entityData;
    const struct {
        std::string text;
        std::string says;
    } refused[] = {
        {"A7," + good.substr(3), "row 1, column 1"},  // read as empty, but not written so
        {good.substr(0, 3) + " " + good.substr(3), "row 1, column 2"},
        {good + "A0,", "goes on past"},
        {good.substr(0, good.size() - 3), "row 8, column 16"},
        {"w0," + good.substr(3), "capital letter"},
        // An empty cell has no rotation: A1 would come back as A0, another file.
        {"A1," + good.substr(3), "row 1, column 1"},
        {good.substr(0, 3) + "A3," + good.substr(6), "row 1, column 2"},
    };
    for (const auto& r : refused) {
        level.entityData = r.text;
        std::string error;
        EXPECT_FALSE(ShareCode::Encode(level, error)) << r.text;
        EXPECT_NE(error.find(r.says), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace Zentrel

namespace Zentrel {
namespace {

// A designer's solution rides in a code of the second version and comes back move for move; a
// level without one keeps the first version's code, which this game and older ones read.
TEST(ShareCode, CarriesTheDesignersSolutionAndStillReadsFirstVersionCodes) {
    GameLevel level = Load(ShippedLevel(1));
    const std::string plain = CodeOf(level);
    EXPECT_EQ(plain, "0496MS6H633R605KQY6NJ") << "the first version's code of level 1 changed";
    std::string error;
    auto old = ShareCode::Decode("0496MS6H633R605KQY6NJ", error);
    ASSERT_TRUE(old) << error;
    EXPECT_EQ(ShareCode::FileText(*old), ReadFile(ShippedLevel(1)));
    EXPECT_TRUE(old->designerSolution.empty());

    for (const char* solution : {"up", "left,down,right,up,up", "right,right,left,down,left,up"}) {
        SCOPED_TRACE(solution);
        level.designerSolution = solution;
        const std::string code = CodeOf(level);
        EXPECT_NE(code.substr(0, 2), plain.substr(0, 2)) << "a code of another version";
        auto back = ShareCode::Decode(code, error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(back->designerSolution, solution);
        EXPECT_EQ(ShareCode::FileText(*back), ShareCode::FileText(level));
        // One symbol changed anywhere is refused whole.
        for (std::size_t i = 0; i < code.size(); ++i) {
            std::string damaged = code;
            damaged[i] = damaged[i] == 'Z' ? 'Y' : 'Z';
            EXPECT_FALSE(ShareCode::Decode(damaged, error)) << i;
        }
    }
    level.designerSolution = "up,sideways";
    EXPECT_FALSE(ShareCode::Encode(level, error));
}

// The level file keeps the solution under a key of its own, which readers that do not know it
// pass over; a solution that is no list of moves is refused with the field named.
TEST(ShareCode, TheLevelFileKeepsTheDesignersSolutionAsAnOptionalKey) {
    GameLevel level = Load(ShippedLevel(1));
    EXPECT_EQ(level.ToJson().count("designerSolution"), 0u);
    level.designerSolution = "up,left";
    const nlohmann::json j = level.ToJson();
    EXPECT_EQ(j["designerSolution"], "up,left");
    std::string error;
    auto back = GameLevel::FromJson(j, "test", error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->designerSolution, "up,left");
    EXPECT_TRUE(back->SameBoard(Load(ShippedLevel(1))));
    for (const nlohmann::json& bad : {nlohmann::json(3), nlohmann::json("up,,left"),
                                      nlohmann::json("north"), nlohmann::json("up,")}) {
        nlohmann::json damaged = j;
        damaged["designerSolution"] = bad;
        EXPECT_FALSE(GameLevel::FromJson(damaged, "test", error)) << bad;
        EXPECT_NE(error.find("designerSolution"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace Zentrel
