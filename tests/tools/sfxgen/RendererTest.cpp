#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "../../../tools/sfxgen/RecipeReader.h"
#include "../../../tools/sfxgen/Renderer.h"

namespace Sfxgen {
namespace {

using nlohmann::json;

Recipe One(const std::string& text) {
    return RecipeReader::Read(json::parse(text), "clip", json::object()).at(0);
}

double Peak(const std::vector<double>& samples) {
    double peak = 0.0;
    for (double s : samples) peak = std::max(peak, std::abs(s));
    return peak;
}

double Mean(const std::vector<double>& samples) {
    double sum = 0.0;
    for (double s : samples) sum += s;
    return sum / static_cast<double>(samples.size());
}

TEST(RendererTest, AToneComesOutAtItsPitchPeakNormalisedWithQuietEnds) {
    // 0.3 s held, 0.1 s release, nothing after it: the clip ends with the note.
    auto samples = Renderer::Render(One(R"({"layers": [{"wave": "triangle", "note": "A4",
        "length": 0.3, "envelope": {"attack": 0.01, "release": 0.1}}]})"));
    const double rate = 44100.0;
    EXPECT_NEAR(samples.size() / rate, 0.4, 0.05);
    EXPECT_NEAR(20.0 * std::log10(Peak(samples)), -1.0, 0.01);
    EXPECT_EQ(samples.front(), 0.0);
    EXPECT_EQ(samples.back(), 0.0);
    EXPECT_LT(std::abs(Mean(samples)), 1e-6);

    int rises = 0;  // upward zero crossings over the held part, one per cycle
    for (std::size_t i = 1; i < static_cast<std::size_t>(0.3 * rate); ++i) {
        if (samples[i - 1] < 0.0 && samples[i] >= 0.0) ++rises;
    }
    EXPECT_NEAR(rises, 0.3 * 440.0, 1.0);
}

TEST(RendererTest, ALoopIsWhatTheMaterialSoundsLikeWhileItRepeats) {
    // A note that rings past the end and a long room: the loop's start must carry the tail of its
    // own end. Played three times in a row, the middle pass is that steady state.
    const char* body = R"(
        "tempo": 120,
        "sequences": [{"instrument": {"wave": "sine", "legato": 1,
                                      "envelope": {"attack": 0.05, "release": 0.6}},
                       "notes": "D5:1 A5:1 F#5:2", "repeat": REPEAT}],
        "reverb": {"mix": 0.4, "size": 0.6})";
    auto with = [&](const char* repeat, const char* rest) {
        std::string text = std::string("{") + body + "," + rest + "}";
        text.replace(text.find("REPEAT"), 6, repeat);
        return One(text);
    };
    auto loop = Renderer::Render(with("1", R"("duration": 2, "loop": true, "loopTail": 5)"));
    auto played = Renderer::Render(with("3", R"("duration": 6, "trimDb": -200, "fadeOut": 0)"));
    const std::size_t period = 88200;
    ASSERT_EQ(loop.size(), period);
    ASSERT_GE(played.size(), 2 * period);

    std::vector<double> middle(played.begin() + period, played.begin() + 2 * period);
    double scale = Peak(loop) / Peak(middle);
    double worst = 0.0;
    for (std::size_t i = 0; i < period; ++i) {
        worst = std::max(worst, std::abs(loop[i] - middle[i] * scale));
    }
    EXPECT_LT(worst, 2e-3);

    double steepest = 0.0;  // and so the seam is a step like any other
    for (std::size_t i = 1; i < period; ++i) {
        steepest = std::max(steepest, std::abs(loop[i] - loop[i - 1]));
    }
    EXPECT_LE(std::abs(loop.front() - loop.back()), steepest);
}

TEST(RendererTest, NoiseFollowsTheSeed) {
    auto render = [](int seed) {
        return Renderer::Render(One(R"({"layers": [{"wave": "noise", "length": 0.05}], "seed": )" +
                                    std::to_string(seed) + "}"));
    };
    EXPECT_EQ(render(3), render(3));
    EXPECT_NE(render(3), render(4));
}

}  // namespace
}  // namespace Sfxgen
