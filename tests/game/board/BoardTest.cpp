/*
 * Checks how the board turns level text into pieces on cells, and which level files are read or
 * refused. The fixture puts a builder into a fresh runtime scene. The board tests hand it text,
 * mostly through StartBoard, then look up cells and pieces through GridSystem and the scene. The
 * runtime and the grid keep global state, so each test starts by resetting both. The level file
 * tests near the end need no board: they call GameLevel::FromJson and GameLevel::Load and look for
 * the file and the cause in the error text.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "game/board/Finder.h"
#include "game/board/GameLevel.h"
#include "game/board/GridSystem.h"
#include "game/board/LevelGameBuilder.h"
#include "game/flow/GameContent.h"
#include "game/rules/Character.h"
#include "game/rules/Jumper.h"
#include "game/rules/Portal.h"
#include "game/rules/Wall.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "TestFolder.h"

using Engine::Vec2;

namespace Zentrel {

namespace {

// Passed on by reference because the builder keeps a pointer to the catalogue inside it.
const GameContent& Content() { return GameContent::Shipped(); }

class BoardTest : public ::testing::Test {
protected:
    // Also called in the middle of a test to begin a second board. The runtime is reset before the
    // builder is made, since the builder lives in the scene.
    void SetUp() override {
        Engine::Runtime::Get().Reset();
        GridSystem::ResetStaticVariables();
        builder = &Engine::Runtime::scene().CreateGameObject("b").AddComponent<LevelGameBuilder>();
        builder->levelEditorFactory = &Content().catalogue;
    }
    // Only the runtime is cleared here; the grid's static state is cleared by the next SetUp.
    void TearDown() override { Engine::Runtime::Get().Reset(); }

    // Reads a level into pieces and starts the board the way the scene driver does.
    void StartBoard(const std::string& text, bool crop = true) {
        GameLevel level;
        // Emptied so that the level places no characters, whatever a new GameLevel starts with.
        level.characterPositions = {};
        level.entityData = text;
        GridSystem::ResetStaticVariables();
        builder->LoadLevel(&level);
        // The order from here matters: Init runs over the entities Finder lists, and the cells
        // have to exist before pieces can register in them. Cropping comes last because it spares
        // a ring cell only when a piece already stands in it.
        Finder::Init();
        GridSystem::CreateGridSystem();
        for (auto& e : Finder::allEntities) e->Init(e->Position2D());
        if (crop) GridSystem::CropGrids();
    }
    // Builds a board of 128 tokens that is empty but for one. The text runs from the top row down
    // while y counts up from the bottom, hence 7 - y: cell (3, 3) is token (7 - 3) * 16 + 3 = 67.
    static std::string Text(int x, int y, const std::string& token) {
        std::string t;
        for (int k = 0; k < 128; ++k) t += (k == (7 - y) * 16 + x ? token : "A0") + ",";
        return t;
    }
    // Belongs to the scene, not to the fixture, so a runtime reset leaves it stale until SetUp
    // makes another.
    LevelGameBuilder* builder = nullptr;
};

}  // namespace

// The board is centred on the world's origin with cells one unit wide, so x runs from -8 to 8 and
// y from -4 to 4. A point on a border belongs to the cell on its greater side: x = 0 gives column
// 8, and x just below 0 gives column 7.
TEST_F(BoardTest, WorldToCellOnBordersAndLookupsOutsideTheBoard) {
    GridSystem::CreateGridSystem();
    EXPECT_EQ(GridSystem::GetXY(Vec2{0.0f, 0.0f}), Engine::GridXY(8, 4));
    EXPECT_EQ(GridSystem::GetXY(Vec2{-0.0001f, 0.0f}), Engine::GridXY(7, 4));
    EXPECT_EQ(GridSystem::GetWorldPosition(0, 0), Vec2(-7.5f, -3.5f));
    // One step past the left, right and top edges gives null, not a neighbouring cell.
    EXPECT_EQ(GridSystem::GetCellData(-1, 3), nullptr);
    EXPECT_EQ(GridSystem::GetCellData(16, 3), nullptr);
    EXPECT_EQ(GridSystem::GetCellData(3, 8), nullptr);
    // With the grid's state cleared, cell (0, 0) starts at the origin, so its centre is (0.5,
    // 0.5), and there are no cells to look up.
    GridSystem::ResetStaticVariables();
    EXPECT_EQ(GridSystem::GetWorldPosition(0, 0), Vec2(0.5f, 0.5f));
    EXPECT_EQ(GridSystem::GetCellData(0, 0), nullptr);
}

// The wall stands in the left ring at (0, 3), a cell that cropping would drop if it were empty.
TEST_F(BoardTest, CroppingKeepsTheInteriorsAndOccupiedRingCells) {
    StartBoard(Text(0, 3, "W0"));
    int kept = 0;
    for (int x = 0; x < 16; ++x)
        for (int y = 0; y < 8; ++y) {
            // Two areas of six by six remain; the outer ring and the middle columns 7 and 8 go.
            bool interior = y >= 1 && y <= 6 && ((x >= 1 && x <= 6) || (x >= 9 && x <= 14));
            bool exists = GridSystem::GetCellData(x, y) != nullptr;
            if (x == 0 && y == 3) {
                EXPECT_TRUE(exists);
            } else {
                EXPECT_EQ(exists, interior) << x << "," << y;
            }
            kept += exists;
        }
    // Two interiors of 36 cells and the one ring cell held by the wall.
    EXPECT_EQ(kept, 73);
}

TEST_F(BoardTest, FirstOccupantKeepsACellAndRemovingAnAbsentPieceIsHarmless) {
    StartBoard(Text(3, 3, "W0"), false);
    auto& second = Engine::Runtime::scene().CreateGameObject("w").AddComponent<WallDefault>();
    // The centre of cell (3, 3), where the wall from the text is already registered.
    second.transform().SetPosition({-4.5f, -0.5f, 0});
    GridSystem::SetCellData(Vec2{-4.5f, -0.5f}, second);
    EXPECT_NE(GridSystem::GetEntity(3, 3), &second);
    EXPECT_EQ(GridSystem::GetCellData(second), nullptr);
    GridSystem::RemoveEntityFromItsCell(second);
    // The removal must not clear the cell by position, as the first wall still holds it. This also
    // shows that the check against second above did not pass merely because the cell was empty.
    EXPECT_NE(GridSystem::GetEntity(3, 3), nullptr);
}

// The centre of cell (3, 2) is (-4.5, -1.5). The unturned portal stands half a unit right of it
// and the jumper turned once half a unit below it, yet both are registered in that cell and not in
// the neighbour across the border.
TEST_F(BoardTest, PortalsAndJumpersStandOnTheirCellBorders) {
    StartBoard(Text(3, 2, "O0"));
    auto portals = Engine::Runtime::scene().FindObjectsOfType<Portal>();
    ASSERT_EQ(portals.size(), 1u);
    EXPECT_EQ(portals[0]->Position2D(), Vec2(-4.0f, -1.5f));
    EXPECT_EQ(GridSystem::GetCellData(*portals[0]), GridSystem::GetCellData(3, 2));
    Engine::Runtime::Get().Reset();
    // The reset took the old builder's scene, so a new one is needed before the next level is
    // read.
    SetUp();
    StartBoard(Text(3, 2, "J1"));
    auto jumpers = Engine::Runtime::scene().FindObjectsOfType<Jumper>();
    ASSERT_EQ(jumpers.size(), 1u);
    EXPECT_EQ(jumpers[0]->Position2D(), Vec2(-4.5f, -2.0f));
    EXPECT_EQ(GridSystem::GetCellData(*jumpers[0]), GridSystem::GetCellData(3, 2));
}

TEST_F(BoardTest, RotationsWrapAndBadTokensAreSkipped) {
    // "Q0" is unknown, "W" too short, "Cx" has no digit, a character belongs in the level's
    // positions, not its text: each is skipped, the rest loads.
    std::string text = "Q0,W,Cx,B0,C5,";
    // Skipped tokens still use up their cells: C5 is token 4, so it lands in column 4 of the top
    // row.
    StartBoard(text, false);
    auto walls = Engine::Runtime::scene().FindObjectsOfType<Wall>();
    ASSERT_EQ(walls.size(), 1u);
    EXPECT_FLOAT_EQ(walls[0]->transform().eulerAngles().z, 90.0f);  // 5 turns like 1
    EXPECT_EQ(walls[0]->Position2D(), Vec2(-3.5f, 3.5f));           // the fifth cell
    EXPECT_EQ(Engine::Runtime::scene().FindObjectsOfType<Character>().size(), 0u);
}

// Twelve kinds in four rotations make 48 tokens, enough to fill the first four of the six inner
// rows with twelve each.
TEST_F(BoardTest, WriterAndReaderRoundTripEveryKindAndRotation) {
    // Every catalogued grid kind in every rotation, away from the borders so each keeps a cell.
    const char ids[] = {'W', 'C', 'P', 'L', 'T', 'D', 'M', 'O', 'J', 'E', 'Y', 'Z'};
    std::string text;
    int k = 0;
    for (int row = 0; row < 8; ++row)
        for (int x = 0; x < 16; ++x) {
            int index = row * 16 + x;
            bool inner = row >= 1 && row <= 6 && x >= 1 && x <= 14 && x != 7 && x != 8;
            if (inner && k < 48) {
                // Four tokens in a row share a letter: k = 0 to 3 gives W0 to W3, and k = 47 gives
                // Z3.
                text += std::string(1, ids[k / 4]) + std::to_string(k % 4) + ",";
                ++k;
            } else {
                text += "A0,";
            }
            // The writer breaks lines between rows but not after the last, and the comparison
            // below is exact.
            if (x == 15 && row != 7) text += "\n";
            (void)index;
        }
    GridSystem::ResetStaticVariables();
    GameLevel level;
    level.characterPositions = {};
    level.entityData = text;
    builder->LoadLevel(&level);
    Engine::Runtime::Get().Step(0.02f);
    auto written = builder->CalculateEntityData();
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(*written, text);
}

TEST_F(BoardTest, LevelFilesNameTheBrokenField) {
    struct Case {
        const char* json;
        // Out of range positions are reported as "character position", in words, while a missing
        // or malformed list is reported by its key.
        const char* mentions;
    };
    const Case cases[] = {
        {R"({"entityData":"","moveCount":1,"reversed":false})", "characterPositions"},
        {R"({"characterPositions":[],"entityData":5,"moveCount":1,"reversed":false})",
         "entityData"},
        {R"({"characterPositions":[],"entityData":"","moveCount":"1","reversed":false})",
         "moveCount"},
        {R"({"characterPositions":[],"entityData":"","moveCount":1})", "reversed"},
        {R"({"characterPositions":[{"x":1}],"entityData":"","moveCount":1,"reversed":false})",
         "characterPositions"},
        // Numbers the game cannot hold: a budget that would wrap or overflow, a position that
        // would become infinity or no cell at all.
        {R"({"characterPositions":[],"entityData":"","moveCount":2147483648,"reversed":false})",
         "moveCount"},
        {R"({"characterPositions":[],"entityData":"","moveCount":-2147483648,"reversed":false})",
         "moveCount"},
        {R"({"characterPositions":[],"entityData":"","moveCount":-1,"reversed":false})",
         "moveCount"},
        {R"({"characterPositions":[],"entityData":"","moveCount":1001,"reversed":false})",
         "moveCount"},
        {R"({"characterPositions":[{"x":1e300,"y":0.5}],"entityData":"","moveCount":1,"reversed":false})",
         "character position"},
        {R"({"characterPositions":[{"x":0.5,"y":-1000.5}],"entityData":"","moveCount":1,"reversed":false})",
         "character position"},
    };
    for (const auto& c : cases) {
        std::string error;
        auto level = GameLevel::FromJson(nlohmann::json::parse(c.json), "level99.json", error);
        EXPECT_FALSE(level.has_value()) << c.json;
        // The message has to carry the name passed in as well as the cause, so that a player can
        // tell which file is broken.
        EXPECT_NE(error.find("level99.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

TEST_F(BoardTest, LevelFileBoundsHoldAtTheirEnds) {
    auto read = [](const std::string& positions, int moveCount) {
        std::string error;
        auto level = GameLevel::FromJson(
            nlohmann::json::parse(R"({"characterPositions":)" + positions +
                                  R"(,"entityData":"A0,","moveCount":)" +
                                  std::to_string(moveCount) + R"(,"reversed":false})"),
            "edge.json", error);
        EXPECT_TRUE(level.has_value()) << error;
        return level;
    };
    EXPECT_EQ(read("[]", 0)->moveCount, 0);
    EXPECT_EQ(read("[]", GameLevel::kMaxMoveCount)->moveCount, GameLevel::kMaxMoveCount);
    // Off the board but a number the board can take: read, as the game reads it.
    auto far = read(R"([{"x":-1000,"y":1000},{"x":1.5,"y":0.5},{"x":2.5,"y":0.5}])", 3);
    ASSERT_EQ(far->characterPositions.size(), 3u);
    EXPECT_EQ(far->characterPositions[0].x, -1000.0f);

    std::string error;
    std::string positions = "[";
    // Seventeen positions, each in range on its own, so only their number can be the reason for
    // refusal.
    for (int i = 0; i < 17; ++i) positions += std::string(i ? "," : "") + R"({"x":0.5,"y":0.5})";
    positions += "]";
    EXPECT_FALSE(GameLevel::FromJson(
        nlohmann::json::parse(R"({"characterPositions":)" + positions +
                              R"(,"entityData":"","moveCount":1,"reversed":false})"),
        "many.json", error));
    EXPECT_NE(error.find("characterPositions"), std::string::npos) << error;
    // One character over the limit, with every other field valid.
    nlohmann::json longText = {{"characterPositions", nlohmann::json::array()},
                               {"entityData", std::string(GameLevel::kMaxEntityDataSize + 1, 'A')},
                               {"moveCount", 1},
                               {"reversed", false}};
    EXPECT_FALSE(GameLevel::FromJson(longText, "long.json", error));
    EXPECT_NE(error.find("entityData"), std::string::npos) << error;
}

TEST_F(BoardTest, LevelFilesTooLargeOrNotFilesAreRefusedBeforeParsing) {
    const std::filesystem::path dir = Testing::MakeTestFolder("zentrel-levelfile");
    // The stream is a temporary that closes at the end of its statement, so the file is complete
    // on disk before its path is returned.
    auto write = [&](const char* name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
        return dir / name;
    };
    // Left open inside the entityData string; each use below adds its own tokens and ending.
    const std::string board =
        R"({"characterPositions":[{"x":-6.5,"y":-2.5},{"x":1.5,"y":2.5}],"entityData":")";
    struct Case {
        std::filesystem::path file;
        const char* mentions;
    };
    std::filesystem::create_directory(dir / "folder.json");
    // Three million tokens: refused at once, not parsed into 3 million pieces.
    std::string huge = board;
    // About nine million bytes of well-formed JSON, so the expected message is about the file's
    // size and not its syntax.
    for (int i = 0; i < 3000000; ++i) huge += "A0,";
    huge += R"(","moveCount":5,"reversed":false})";
    // 1e400 is too large even for a double, so the JSON parser itself fails, unlike 1e300 above,
    // which parses and is then refused as a position.
    const Case cases[] = {
        {write("huge.json", huge), "larger than 64 KiB"},
        {dir / "folder.json", "is a folder"},
        {write("overflow.json", R"({"characterPositions":[{"x":1e400,"y":0}],"entityData":"",)"
                                R"("moveCount":1,"reversed":false})"),
         "number overflow"},
        {dir / "missing.json", "cannot be read"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(GameLevel::Load(c.file, error).has_value()) << c.file;
        EXPECT_NE(error.find(c.file.string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
    // A file just inside the limit still reads.
    std::string padded = board + R"(A0,D0,","moveCount":5,"reversed":false})";
    // Spaces after the closing brace are valid JSON, so the file can be brought to exactly
    // kMaxFileSize bytes, which shows that the limit itself is allowed.
    padded += std::string(GameLevel::kMaxFileSize - padded.size(), ' ');
    std::string error;
    EXPECT_TRUE(GameLevel::Load(write("padded.json", padded), error).has_value()) << error;
    std::filesystem::remove_all(dir);
}

}  // namespace Zentrel
