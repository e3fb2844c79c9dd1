/*
 * Reads JSON fields into typed variables through TuningReader and checks both the values and the
 * error texts. The fixture writes a small palette file, loads it, and hands it to the readers so
 * that colour names can be resolved. One test follows the successful path, including fields that
 * are absent; the other breaks one thing per row and compares the complete message.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "TestFolder.h"
#include "engine/render/Palette.h"
#include "game/utils/TuningReader.h"

namespace Zentrel {
namespace {

// GoogleTest builds a new fixture object for each test, so the folder and palette are set up again
// every time.
class TuningReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = Testing::MakeTestFolder("zentrel-tuning");
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before Load opens it.
        std::ofstream(dir_ / "palette.json") << R"({"colors": {"ink": "#ff0000"}})";
        palette_ = Engine::Palette::Load(dir_ / "palette.json");
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path dir_;
    Engine::Palette palette_;
};

TEST_F(TuningReaderTest, ReadsWhatIsThereAndLeavesWhatIsMissing) {
    const auto j = nlohmann::json::parse(R"({
        "f": 1.5, "i": 3, "b": true, "s": "text", "v": [1, 2], "named": "ink@0.5",
        "listed": [0, 0.5, 1, 1], "labels": {"Space": "Space bar"}, "inner": {"f": 2}})");
    const TuningReader r(j, palette_, "file.json");
    // Starting missing at 7 rather than 0 makes an unwanted write visible. It is used twice below,
    // for an absent field and for a field of an absent object.
    float f = 0, missing = 7, inner = 0;
    int i = 0;
    bool b = false;
    std::string s;
    Engine::Vec2 v;
    Engine::Rgba named, listed;
    std::map<std::string, std::string> labels;
    r.Get("f", f);
    r.Get("i", i);
    r.Get("b", b);
    r.Get("s", s);
    r.Get("v", v);
    // The name picks the palette entry #ff0000, which is (1, 0, 0), and the number after @ becomes
    // the alpha, giving (1, 0, 0, 0.5).
    r.Get("named", named);
    r.Get("listed", listed);
    r.Get("labels", labels);
    r.Get("nothing", missing);
    r.In("inner").Get("f", inner);
    // Entering an absent object does not throw; the reader it returns simply finds nothing, so
    // callers need no check of their own.
    r.In("absent").Get("f", missing);
    EXPECT_EQ(f, 1.5f);
    EXPECT_EQ(i, 3);
    EXPECT_TRUE(b);
    EXPECT_EQ(s, "text");
    EXPECT_EQ(v, (Engine::Vec2{1, 2}));
    EXPECT_EQ(named, (Engine::Rgba{1, 0, 0, 0.5f}));
    EXPECT_EQ(listed, (Engine::Rgba{0, 0.5f, 1, 1}));
    EXPECT_EQ(labels.at("Space"), "Space bar");
    EXPECT_EQ(missing, 7);
    EXPECT_EQ(inner, 2);
}

// A field of the wrong type is refused with the file, the object and the field named.
TEST_F(TuningReaderTest, AWrongFieldNamesWhereItIs) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Each row holds a single wrong entry. Since absent fields are skipped, the same list of Get
    // calls can run for all rows and just the matching one throws. The last row has no "inner: "
    // prefix because the outer object is the one at fault.
    const Case cases[] = {
        {R"({"inner": {"f": "1"}})", "file.json: inner: \"f\" must be a number"},
        {R"({"inner": {"i": 1.5}})", "file.json: inner: \"i\" must be a whole number"},
        {R"({"inner": {"b": 1}})", "file.json: inner: \"b\" must be true or false"},
        {R"({"inner": {"s": 1}})", "file.json: inner: \"s\" must be a text"},
        {R"({"inner": {"v": [1]}})", "file.json: inner: \"v\" must be [x, y]"},
        {R"({"inner": {"c": "inky"}})", "file.json: inner: \"c\" names no colour of the palette"},
        {R"({"inner": {"c": [1, 2]}})",
         "file.json: inner: \"c\" must be a palette colour or [r, g, b, a]"},
        {R"({"inner": {"labels": {"Space": ""}}})",
         "file.json: inner: \"labels\" gives \"Space\" no label"},
        {R"({"inner": 3})", "file.json: \"inner\" must be an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const auto j = nlohmann::json::parse(c.json);
        const TuningReader r(j, palette_, "file.json");
        try {
            // Inside the try block because the last row already fails here, before any Get.
            const TuningReader in = r.In("inner");
            float f;
            int i;
            bool b;
            std::string s;
            Engine::Vec2 v;
            Engine::Rgba col;
            std::map<std::string, std::string> labels;
            in.Get("f", f);
            in.Get("i", i);
            in.Get("b", b);
            in.Get("s", s);
            in.Get("v", v);
            in.Get("c", col);
            in.Get("labels", labels);
            // Reached when nothing threw. Without it, a wrong field that was silently accepted
            // would pass the test.
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            // The whole text is compared, so a change of wording must be made in the table too.
            // Exceptions of the JSON library do not derive from std::runtime_error and would
            // escape this handler, failing the test.
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

}  // namespace
}  // namespace Zentrel
