/*
 * Adds a decaying tail to a buffer of samples in place. Each sample passes through a pre-delay
 * ring, then through the combs side by side, and their sum through the all-passes in turn before
 * it joins the dry signal. The delay lines live for one Process call, so every call starts from
 * silence. The buffer is not lengthened: room for the tail must already be there.
 */
#include "Reverb.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace Sfxgen {

namespace {

// Delay lengths in samples at 44.1 kHz, mutually prime so that the echoes do not pile up.
constexpr std::array<int, 8> kCombs = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<int, 4> kAllPasses = {556, 441, 341, 225};
constexpr double kInputGain = 0.015;
constexpr double kWetGain = 3.0;
constexpr double kAllPassFeedback = 0.5;

// Never below one sample, as an empty line would break the indexing and the modulo.
std::size_t Scaled(int samplesAt44k, int sampleRate) {
    return static_cast<std::size_t>(std::max(1L, std::lround(samplesAt44k * sampleRate / 44100.0)));
}

struct Comb {
    std::vector<double> line;
    std::size_t cursor = 0;
    double store = 0.0;

    // store low-passes what is fed back, so high frequencies die sooner; damp 0 gives plain
    // feedback.
    double Process(double input, double feedback, double damp) {
        double out = line[cursor];
        store = out * (1.0 - damp) + store * damp;
        line[cursor] = input + store * feedback;
        cursor = (cursor + 1) % line.size();
        return out;
    }
};

struct AllPass {
    std::vector<double> line;
    std::size_t cursor = 0;

    double Process(double input) {
        double delayed = line[cursor];
        line[cursor] = input + delayed * kAllPassFeedback;
        cursor = (cursor + 1) % line.size();
        return delayed - input;
    }
};

}  // namespace

Reverb::Reverb(const ReverbRecipe& params, int sampleRate)
    : params_(params), sampleRate_(sampleRate) {}

double Reverb::Feedback() const {
    return 0.7 + 0.28 * params_.size;
}

void Reverb::Process(std::vector<double>& samples) {
    if (params_.mix <= 0.0) return;
    std::vector<Comb> combs;
    for (int length : kCombs) combs.push_back({std::vector<double>(Scaled(length, sampleRate_))});
    std::vector<AllPass> allPasses;
    for (int length : kAllPasses) {
        allPasses.push_back({std::vector<double>(Scaled(length, sampleRate_))});
    }
    auto preDelay = static_cast<std::size_t>(std::lround(params_.preDelay * sampleRate_));
    // One slot more than the delay: after the write the cursor steps to the oldest slot. With
    // preDelay 0 that is the sample just written.
    std::vector<double> waiting(preDelay + 1, 0.0);
    std::size_t cursor = 0;
    double feedback = Feedback();
    double damp = 0.4 * params_.damping;
    for (double& sample : samples) {
        waiting[cursor] = sample;
        cursor = (cursor + 1) % waiting.size();
        double input = waiting[cursor] * kInputGain;
        double wet = 0.0;
        for (Comb& comb : combs) wet += comb.Process(input, feedback, damp);
        for (AllPass& pass : allPasses) wet = pass.Process(wet);
        sample += params_.mix * kWetGain * wet;
    }
}

// Each trip round a comb scales the tail by the feedback, so -60 dB (a factor of 0.001) takes 3 /
// -log10(feedback) trips. Size 0 gives 0.7, about 19.4 trips of 36.7 ms, or 0.71 s; size 1 gives
// 0.98 and about 12.5 s. The feedback must stay below 1.
double Reverb::TailSeconds() const {
    if (params_.mix <= 0.0) return 0.0;
    double longest = static_cast<double>(kCombs.back()) / 44100.0;
    return params_.preDelay + 3.0 * longest / -std::log10(Feedback());
}

}  // namespace Sfxgen
