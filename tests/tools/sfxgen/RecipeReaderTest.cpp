/*
 * Runs small JSON recipes through the reader and checks the voices, variants and error messages
 * that come out. The first two tests call the note-name and note-notation parsers directly; the
 * others go through Read, where those notes become voices with times in seconds. Read passes
 * "clip" as the recipe's name, which is why the expected messages start their paths with it. Most
 * expected numbers follow from the tempo, the gains and equal temperament, so changing an input
 * means working them out again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "../../../tools/sfxgen/RecipeReader.h"

namespace Sfxgen {
namespace {

using nlohmann::json;

std::vector<Recipe> Read(const char* text, const json& palette = json::object()) {
    return RecipeReader::Read(json::parse(text), "clip", palette);
}

// Returns an empty string when nothing is thrown, so a recipe accepted by mistake fails the
// caller's search for its message. Only std::runtime_error is caught; a JSON syntax error in the
// test text has another type and passes through.
std::string ErrorOf(const char* text) {
    try {
        Read(text);
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "";
}

TEST(RecipeReaderTest, NoteNamesGiveEqualTemperedFrequencies) {
    struct Case {
        const char* name;
        double hertz;
    };
    // The octave number belongs to the letter, not to the resulting pitch: Cb4 is a semitone below
    // C4, which is 246.94 Hz, the same as B3.
    for (Case c :
         {Case{"A4", 440.0}, Case{"a4", 440.0}, Case{"C4", 261.6256}, Case{"F#3", 184.9972},
          Case{"Bb5", 932.3275}, Case{"A0", 27.5}, Case{"Cb4", 246.9417}, Case{"D7", 2349.3181}}) {
        EXPECT_NEAR(RecipeReader::NoteFrequency(c.name), c.hertz, 1e-3) << c.name;
    }
    for (const char* bad : {"", "H4", "A", "C#", "A4x", "4A", "A#b"}) {
        EXPECT_THROW(RecipeReader::NoteFrequency(bad), std::runtime_error) << bad;
    }
}

TEST(RecipeReaderTest, NoteNotationAdvancesByBeatsWithChordsRestsAndVelocity) {
    // The bar line takes no time and makes no event, while the rest makes an event without
    // frequencies. The starts add up as 0, 1.5, 1.5 + 0.5 = 2 and 2 + 2 = 4.
    auto events = RecipeReader::ParseNotes("D5:1.5 F#5+A5:0.5@0.7 | r:2 E5");
    ASSERT_EQ(events.size(), 4u);
    EXPECT_DOUBLE_EQ(events[0].beat, 0.0);
    EXPECT_DOUBLE_EQ(events[0].beats, 1.5);
    EXPECT_DOUBLE_EQ(events[1].beat, 1.5);
    ASSERT_EQ(events[1].frequencies.size(), 2u);
    EXPECT_NEAR(events[1].frequencies[1], 880.0, 1e-9);
    EXPECT_DOUBLE_EQ(events[1].velocity, 0.7);
    EXPECT_TRUE(events[2].frequencies.empty());
    EXPECT_DOUBLE_EQ(events[3].beat, 4.0);
    EXPECT_DOUBLE_EQ(events[3].beats, 1.0);  // a note without beats lasts one
    for (const char* bad : {"D5:0", "D5:x", "Q5:1", "D5:1@", "D5+:1"}) {
        EXPECT_THROW(RecipeReader::ParseNotes(bad), std::runtime_error) << bad;
    }
}

TEST(RecipeReaderTest, LayersAndSequencesBuildOnInstrumentsFromThePaletteAndTheRecipe) {
    json palette = json::parse(R"({
        "bell": {"wave": "sine", "gain": 0.5, "length": 0.8, "legato": 0.5},
        "air": {"wave": "noise", "gain": 0.1}
    })");
    // At tempo 120 a beat is 0.5 s. A sequence's start counts in beats, so A5 falls on beat 2 + 1
    // + 1 = 4, at 2.0 s, whereas a layer's start of 0.25 is already in seconds.
    auto recipes = Read(R"({
        "tempo": 120,
        "instruments": {"bell": {"wave": "triangle", "gain": 0.4, "legato": 0.5}},
        "layers": [{"instrument": "air", "gain": 0.3, "start": 0.25}],
        "sequences": [{"instrument": "bell", "start": 2, "gain": 0.5,
                       "notes": "A4:1 r:1 A5+E6:2@0.5"}]
    })",
                        palette);
    ASSERT_EQ(recipes.size(), 1u);
    const auto& voices = recipes[0].voices;
    // One voice for the layer, one for A4 and two for the chord; the rest gives none. Layers come
    // before sequences, and the indices below rely on that order.
    ASSERT_EQ(voices.size(), 4u);

    EXPECT_EQ(voices[0].wave, Wave::Noise);
    EXPECT_DOUBLE_EQ(voices[0].gain, 0.3);  // the layer's own value wins
    EXPECT_DOUBLE_EQ(voices[0].start, 0.25);

    // The recipe's bell replaces the palette's; two beats of 0.5 s before the first note.
    EXPECT_EQ(voices[1].wave, Wave::Triangle);
    EXPECT_DOUBLE_EQ(voices[1].start, 1.0);
    EXPECT_DOUBLE_EQ(voices[1].length, 0.25);  // one beat held for half of it
    // A sequence's gain scales the instrument's instead of replacing it: 0.4 * 0.5 = 0.2. The
    // chord's velocity of 0.5 halves that again to 0.1.
    EXPECT_DOUBLE_EQ(voices[1].gain, 0.2);
    EXPECT_NEAR(voices[2].frequency, 880.0, 1e-9);
    EXPECT_DOUBLE_EQ(voices[2].start, 2.0);
    EXPECT_DOUBLE_EQ(voices[3].start, 2.0);  // the chord's notes start together
    EXPECT_DOUBLE_EQ(voices[3].length, 0.5);
    EXPECT_DOUBLE_EQ(voices[3].gain, 0.1);
}

TEST(RecipeReaderTest, VariantsPatchTheRecipeAndTransposeMovesPitchAndFilterTogether) {
    auto recipes = Read(R"({
        "layers": [{"wave": "sine", "note": "A4",
                    "filter": {"type": "lowpass", "cutoff": 1000, "to": 2000}}],
        "reverb": {"mix": 0.2, "size": 0.9},
        "variants": [{"file": "tone_1"},
                     {"file": "tone_2", "transpose": 12, "seed": 7, "reverb": {"mix": 0.4}}]
    })");
    ASSERT_EQ(recipes.size(), 2u);
    EXPECT_EQ(recipes[0].file, "tone_1");
    EXPECT_EQ(recipes[1].file, "tone_2");
    EXPECT_NEAR(recipes[0].voices[0].frequency, 440.0, 1e-9);
    EXPECT_NEAR(recipes[1].voices[0].frequency, 880.0, 1e-9);
    // Twelve semitones double both ends of the filter sweep along with the note, from 1000 and
    // 2000 Hz to 2000 and 4000.
    EXPECT_NEAR(recipes[1].voices[0].filter.cutoff, 2000.0, 1e-9);
    EXPECT_NEAR(recipes[1].voices[0].filter.cutoffTo, 4000.0, 1e-9);
    EXPECT_EQ(recipes[1].seed, 7u);
    EXPECT_DOUBLE_EQ(recipes[1].reverb.mix, 0.4);
    EXPECT_DOUBLE_EQ(recipes[1].reverb.size, 0.9);  // merged into the recipe, not replacing it
}

TEST(RecipeReaderTest, MistakesAreRefusedWithWhereTheyAre) {
    struct Case {
        const char* recipe;
        const char* message;
    };
    // Each message is only a fragment to be found in the full error, so the wording around it may
    // change. Where a fragment includes a path such as clip.sequences[0].notes, the place of the
    // mistake is checked too.
    for (Case c : {
             Case{R"({"layers": [{"wave": "sine", "note": "A4", "gian": 1}]})",
                  "clip.layers[0]: unknown key \"gian\""},
             Case{R"({"layers": [{"wave": "saw", "note": "A4"}]})", "unknown wave \"saw\""},
             Case{R"({"layers": [{"wave": "sine"}]})", "needs a \"note\" or a \"freq\""},
             Case{R"({"layers": [{"instrument": "harp", "note": "A4"}]})",
                  "no instrument named \"harp\""},
             Case{R"({"sequences": [{"instrument": {"wave": "sine"}, "notes": "A4:1 X9"}]})",
                  "clip.sequences[0].notes: \"X9\""},
             Case{R"({"layers": [{"wave": "sine", "note": "A4"}], "loop": true})",
                  "a loop needs its duration"},
             Case{R"({"layers": [{"wave": "sine", "note": "A4"}], "echo": {"feedback": 1}})",
                  "clip.echo.feedback: must stay below 1"},
             Case{R"({"layers": [{"wave": "sine", "note": "A4"}], "peakDb": 0})", "headroom"},
             Case{R"({"layers": []})", "nothing to play"},
             Case{R"({"layers": [{"wave": "sine", "note": "A4"}], "variants": [{"seed": 2}]})",
                  "names its \"file\""},
         }) {
        std::string error = ErrorOf(c.recipe);
        EXPECT_NE(error.find(c.message), std::string::npos) << c.recipe << "\n  gave: " << error;
    }
}

}  // namespace
}  // namespace Sfxgen
