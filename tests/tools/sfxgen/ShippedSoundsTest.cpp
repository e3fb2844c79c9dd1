/*
 * Holds the committed audio assets to one another, so it fails when recipes, clips and settings
 * drift apart. The first test gathers the clip names that the recipes declare and compares them
 * with the .wav files in the clips folder. The second starts from the settings files, follows each
 * to the clips it lists, and checks their length, loop flag and format. Both end at the same
 * folder, which ties a clip to a recipe on one side and to a sound that plays it on the other.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "../../../tools/sfxgen/ClipCheck.h"
#include "../../../tools/sfxgen/RecipeReader.h"

namespace Sfxgen {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kAudio = fs::path(ZENTREL_ASSET_DIR) / "audio";

// Looks at the top level of the folder only. The extension is compared with its dot, so ".json"
// turns Slide.json into "Slide".
std::set<std::string> Stems(const fs::path& folder, const std::string& extension) {
    std::set<std::string> stems;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() == extension) stems.insert(entry.path().stem().string());
    }
    return stems;
}

// The committed clips are what the committed recipes make: none missing, none left over.
TEST(ShippedSoundsTest, EveryClipComesFromARecipeAndPassesTheCheck) {
    json palette = RecipeReader::ReadPalette(kAudio / "recipes");
    std::set<std::string> made;
    for (const auto& entry : fs::directory_iterator(kAudio / "recipes")) {
        // The palette sits among the recipes but was read above and is passed to ReadFile, so it
        // is not read again as a recipe.
        if (entry.path().filename() == RecipeReader::kPaletteFile) continue;
        for (const Recipe& recipe : RecipeReader::ReadFile(entry.path(), palette)) {
            // A set would swallow a second recipe with the same file name, so the result of the
            // insert is checked here.
            EXPECT_TRUE(made.insert(recipe.file).second) << recipe.file << " made twice";
        }
    }
    EXPECT_EQ(made, Stems(kAudio / "clips", ".wav"));

    std::ostringstream out;
    EXPECT_EQ(ClipCheck::CheckFolder(kAudio / "clips", out), 0) << out.str();
}

TEST(ShippedSoundsTest, EverySoundHasItsSettingsAndTheirClipsFitTheirMoment) {
    // The longest a clip of each kind may run, in seconds; every effect not named is short.
    const std::map<std::string, double> longest = {
        {"LevelOpen", 3.0}, {"LevelClose", 3.0}, {"RestartHold", 1.5}, {"CleanHold", 1.5}};
    const std::set<std::string> expected = {
        "Slide",       "DiamondFirst", "DiamondSecond", "Success",   "ExtraMove",  "Trigger",
        "Portal",      "Jumper",       "Triangle",      "LevelOpen", "LevelClose", "ButtonClick",
        "RestartHold", "CleanHold",    "MenuOpen",      "MenuClose", "EditorDraw", "EditorRotate",
        "EditorErase", "EditorClean",  "Music"};
    EXPECT_EQ(Stems(kAudio / "settings", ".json"), expected);

    std::set<std::string> used;
    for (const std::string& name : expected) {
        SCOPED_TRACE(name);
        std::ifstream in(kAudio / "settings" / (name + ".json"));
        // With exceptions off, a missing or malformed file gives a discarded value, which the next
        // line reports under the traced name.
        json settings = json::parse(in, nullptr, false);
        ASSERT_TRUE(settings.is_object());
        std::set<std::string> keys;
        for (const auto& [key, value] : settings.items()) keys.insert(key);
        // The sets must be equal, so a surplus or misspelt key fails just as a missing one does.
        EXPECT_EQ(keys, (std::set<std::string>{"audioClips", "audioMixerGroup", "mute", "loop",
                                               "volume", "pitch"}));
        bool music = name == "Music";
        // The fallbacks in these checks are wrong answers on purpose: a missing "loop" reads as
        // !music and a missing "volume" as -1 or 2, so absence cannot pass.
        EXPECT_EQ(settings.value("audioMixerGroup", ""), music ? "Music" : "SFX");
        EXPECT_EQ(settings.value("loop", !music), music);
        EXPECT_FALSE(settings.value("mute", true));
        // The game fades the music channel up from its authored volume, so the music may start at
        // 0.
        EXPECT_GE(settings.value("volume", -1.0), music ? 0.0 : 0.1);
        EXPECT_LE(settings.value("volume", 2.0), 1.0);
        EXPECT_DOUBLE_EQ(settings.value("pitch", 0.0), 1.0);

        ASSERT_TRUE(settings["audioClips"].is_array());
        EXPECT_FALSE(settings["audioClips"].empty());
        for (const json& clip : settings["audioClips"]) {
            fs::path path = kAudio / clip.get<std::string>();
            ASSERT_TRUE(fs::exists(path)) << path;
            used.insert(path.stem().string());
            WavFile wav = WavFile::Load(path);
            EXPECT_EQ(wav.loop, music) << path;
            if (music) {
                EXPECT_GE(wav.Seconds(), 60.0);
            } else {
                auto it = longest.find(name);
                // CleanHold, for example, must last from 1.2 to 1.5 s, while a Slide may run up to
                // 1.6 s.
                EXPECT_LE(wav.Seconds(), it == longest.end() ? 1.6 : it->second) << path;
                if (name.ends_with("Hold")) {
                    EXPECT_GE(wav.Seconds(), 1.2) << path;
                }
                EXPECT_EQ(wav.sampleRate, 44100);
                EXPECT_EQ(wav.channels, 1);
            }
        }
    }
    EXPECT_EQ(used, Stems(kAudio / "clips", ".wav"));  // no clip that nothing plays
}

}  // namespace
}  // namespace Sfxgen
