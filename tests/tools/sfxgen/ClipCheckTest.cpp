/*
 * Feeds synthetic tones to the clip checker and compares what it reports with the fault planted in
 * each. Tone builds the samples as doubles, lets a case's edit spoil them and only then quantises
 * them. The table expects an exact problem list, so an edit has to cause its own fault and no
 * second one; the other test checks the measured figures and the summary line.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "../../../tools/sfxgen/ClipCheck.h"

namespace Sfxgen {
namespace {

// Half a second of a 440 Hz tone (a whole number of cycles, so it loops cleanly), faded in and out
// unless it is a loop, and changed by `edit` before rounding.
WavFile Tone(bool loop, double level, const std::function<void(std::vector<double>&)>& edit) {
    std::vector<double> samples(22050);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = level * std::sin(2.0 * std::numbers::pi * 440.0 * i / 44100.0);
        // This half-sine envelope is 0 at both ends and 1 in the middle, so a one-shot reaches
        // `level` only around its centre.
        if (!loop) samples[i] *= std::sin(std::numbers::pi * i / (samples.size() - 1.0));
    }
    edit(samples);
    WavFile wav;
    wav.loop = loop;
    wav.samples = WavFile::Quantise(samples);
    return wav;
}

TEST(ClipCheckTest, EachFaultIsNamedAndAGoodClipPasses) {
    using Edit = std::function<void(std::vector<double>&)>;
    struct Case {
        const char* what;
        bool loop;
        double level;
        Edit edit;
        std::vector<std::string> problems;
    };
    Edit none = [](std::vector<double>&) {};
    // A cycle lasts about 100 samples, so the odd 25 in the edits is a quarter cycle: the cut-off
    // clip ends near a crest, at about 0.35, instead of near a zero crossing.
    std::vector<Case> cases = {
        {"good one-shot", false, 0.9, none, {}},
        {"good loop", true, 0.9, none, {}},
        {"clipped",
         false,
         1.3,
         [](auto& s) {
             for (double& x : s) x = std::clamp(x, -1.0, 1.0);
         },
         {"peak at full scale"}},
        {"cut off",
         false,
         0.5,
         [](auto& s) { s.resize(s.size() * 3 / 4 + 25); },
         {"click at the end"}},
        {"starts loud",
         false,
         0.5,
         [](auto& s) { s.erase(s.begin(), s.begin() + 225); },
         {"click at the start"}},
        {"offset",
         false,
         0.5,
         [](auto& s) {
             // The outer 100 samples stay as they were, so the ends remain near zero and no click
             // is reported beside the offset.
             for (std::size_t i = 100; i + 100 < s.size(); ++i) s[i] += 0.01;
         },
         {"DC offset"}},
        {"near silence", false, 0.0005, none, {"silent"}},
        {"loop that jumps",
         true,
         0.5,
         [](auto& s) { s.erase(s.begin(), s.begin() + 25); },
         {"click at the loop seam"}},
        {"loop whose start is quiet",
         true,
         0.5,
         [](auto& s) {
             // 11025 samples are 110 whole cycles, so the seam still meets near zero; only the
             // level steps, from 0.5 to 0.1.
             for (std::size_t i = 0; i < 11025; ++i) s[i] *= 0.2;
         },
         {"level jumps at the loop seam"}},
    };
    for (const Case& c : cases) {
        ClipReport report = ClipCheck::Analyse(Tone(c.loop, c.level, c.edit), c.what);
        EXPECT_EQ(report.problems, c.problems) << ClipCheck::Line(report);
        EXPECT_EQ(ClipCheck::Line(report).rfind(c.problems.empty() ? "ok" : "FAIL", 0), 0u);
    }
}

TEST(ClipCheckTest, TheSummaryGivesLengthPeakAndLoudness) {
    ClipReport report = ClipCheck::Analyse(Tone(true, 0.5, [](auto&) {}), "tone.wav");
    EXPECT_DOUBLE_EQ(report.seconds, 0.5);
    EXPECT_NEAR(report.peakDb, 20.0 * std::log10(0.5), 0.01);
    EXPECT_NEAR(report.rmsDb, 20.0 * std::log10(0.5 / std::sqrt(2.0)), 0.01);
    std::string line = ClipCheck::Line(report);
    for (const char* part :
         {"tone.wav", "0.50 s", "44100 Hz", "peak   -6.0 dBFS", "rms   -9.0 dBFS", "loop seam"}) {
        EXPECT_NE(line.find(part), std::string::npos) << part << " in " << line;
    }
}

}  // namespace
}  // namespace Sfxgen
