#include "Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "Echo.h"
#include "Envelope.h"
#include "Filter.h"
#include "Oscillator.h"
#include "Random.h"
#include "Reverb.h"

namespace Sfxgen {

namespace {

constexpr double kLongestOneShot = 6.0;
constexpr double kDcCutoff = 20.0;

double Shaped(double x, SweepCurve curve) {
    x = std::clamp(x, 0.0, 1.0);
    switch (curve) {
        case SweepCurve::Linear:
            return x;
        case SweepCurve::In:
            return x * x;
        case SweepCurve::Out:
            return 1.0 - (1.0 - x) * (1.0 - x);
    }
    return x;
}

// Share of a movement done at t, for a movement of `time` seconds after `delay`.
double Progress(double t, double delay, double time) {
    if (t <= delay) return 0.0;
    if (time <= 0.0) return 1.0;
    return (t - delay) / time;
}

// Half a raised cosine: 0 at x = 0, 1 at x = 1.
double Fade(double x) {
    return 0.5 - 0.5 * std::cos(std::numbers::pi * std::clamp(x, 0.0, 1.0));
}

void BlockDc(std::vector<double>& samples, int sampleRate) {
    double r = std::exp(-kTwoPi * kDcCutoff / sampleRate);
    double lastIn = 0.0;
    double lastOut = 0.0;
    for (double& sample : samples) {
        double out = sample - lastIn + r * lastOut;
        lastIn = sample;
        lastOut = out;
        sample = out;
    }
}

// The DC blocker leaves a little offset behind a short lopsided sound, such as a thump whose
// first half-wave is its largest. A loop simply loses its mean; a one-shot loses it in the shape of
// one slow bump over its length, which leaves both ends where the fades put them and sits far
// below hearing.
void RemoveOffset(std::vector<double>& samples, bool loop) {
    if (samples.size() < 2) return;
    const double n = static_cast<double>(samples.size());
    double sum = 0.0;
    for (double sample : samples) sum += sample;
    if (loop) {
        for (double& sample : samples) sample -= sum / n;
        return;
    }
    // A Hann window, folded so that both ends are exactly 0.
    auto bump = [&](std::size_t i) {
        double x = static_cast<double>(std::min(i, samples.size() - 1 - i));
        double s = std::sin(std::numbers::pi * x / (n - 1.0));
        return s * s;
    };
    double weight = 0.0;
    for (std::size_t i = 0; i < samples.size(); ++i) weight += bump(i);
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] -= sum / weight * bump(i);
}

double Peak(const std::vector<double>& samples) {
    double peak = 0.0;
    for (double sample : samples) peak = std::max(peak, std::abs(sample));
    return peak;
}

}  // namespace

void Renderer::AddVoice(const VoiceRecipe& voice, const Recipe& recipe, std::vector<double>& mix,
                        std::uint64_t seed) {
    const double rate = recipe.sampleRate;
    Envelope envelope(voice.envelope, voice.length);
    auto first = static_cast<std::size_t>(std::lround(voice.start * rate));
    auto count = static_cast<std::size_t>(std::ceil(envelope.End() * rate));
    if (first >= mix.size()) return;
    count = std::min(count, mix.size() - first);

    double base = voice.frequency * std::pow(2.0, voice.detuneCents / 1200.0);
    double sweepEnd =
        voice.sweep.semitones > 0.0 ? std::pow(2.0, voice.sweep.semitones / 12.0) : 1.0;
    double vibratoTop = std::pow(2.0, voice.vibrato.depth / 12.0);
    double highest = base * std::max(1.0, sweepEnd) * vibratoTop;

    // Partials above the top of the band would fold back down as noise; they are left out.
    std::vector<PartialRecipe> partials;
    std::vector<Oscillator> oscillators;
    for (const PartialRecipe& partial : voice.partials) {
        if (voice.wave != Wave::Noise && highest * partial.ratio >= 0.45 * rate) continue;
        partials.push_back(partial);
        oscillators.emplace_back(voice.wave, voice.hardness, recipe.sampleRate);
    }
    if (voice.wave == Wave::Noise) {
        partials.assign(1, PartialRecipe{});
        oscillators.clear();
    }
    if (partials.empty()) return;

    Random noise(seed);
    Filter filter(voice.filter.type, voice.filter.q, recipe.sampleRate);
    double filterTime = voice.filter.time > 0.0 ? voice.filter.time : envelope.End();
    double vibratoPhase = 0.0;
    double tremoloPhase = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / rate;
        double level = envelope.At(t);

        double semitones =
            voice.sweep.semitones *
            Shaped(Progress(t, voice.sweep.delay, voice.sweep.time), voice.sweep.curve);
        if (voice.vibrato.rate > 0.0 && t > voice.vibrato.delay) {
            double depth = voice.vibrato.depth * std::min(1.0, (t - voice.vibrato.delay) / 0.2);
            semitones += depth * std::sin(vibratoPhase);
            vibratoPhase += kTwoPi * voice.vibrato.rate / rate;
        }
        double frequency = base * std::pow(2.0, semitones / 12.0);

        double value = 0.0;
        if (voice.wave == Wave::Noise) {
            value = noise.Uniform();
        } else {
            for (std::size_t p = 0; p < partials.size(); ++p) {
                double gain = partials[p].gain;
                if (partials[p].decay > 0.0) gain *= std::exp(-t / partials[p].decay);
                value += gain * oscillators[p].Next(frequency * partials[p].ratio);
            }
        }
        if (voice.filter.type != FilterType::None) {
            double cutoff = voice.filter.cutoff;
            if (voice.filter.cutoffTo > 0.0) {
                double x = Progress(t, voice.filter.delay, filterTime);
                cutoff *= std::pow(voice.filter.cutoffTo / voice.filter.cutoff, std::min(x, 1.0));
            }
            value = filter.Process(value, cutoff);
        }
        if (voice.tremolo.rate > 0.0 && t > voice.tremolo.delay) {
            // Starts at full level and dips, so the tremolo never adds a bump at the onset.
            value *= 1.0 - voice.tremolo.depth * 0.5 * (1.0 - std::cos(tremoloPhase));
            tremoloPhase += kTwoPi * voice.tremolo.rate / rate;
        }
        mix[first + i] += voice.gain * level * value;
    }
}

std::vector<double> Renderer::Render(const Recipe& recipe) {
    const double rate = recipe.sampleRate;
    Echo echo(recipe.echo, recipe.sampleRate);
    Reverb reverb(recipe.reverb, recipe.sampleRate);
    double tails = echo.TailSeconds() + reverb.TailSeconds();

    double length = recipe.duration;
    if (length <= 0.0) {
        for (const VoiceRecipe& voice : recipe.voices) {
            length = std::max(length, voice.start + Envelope(voice.envelope, voice.length).End());
        }
        length = std::min(length + tails, kLongestOneShot);
    }
    auto clipSamples = static_cast<std::size_t>(std::lround(length * rate));
    std::size_t rendered = clipSamples;
    if (recipe.loop) rendered += static_cast<std::size_t>(std::lround(recipe.loopTail * rate));
    std::vector<double> mix(rendered, 0.0);

    // Each voice draws its own noise, so that adding a layer does not change the others.
    for (std::size_t v = 0; v < recipe.voices.size(); ++v) {
        AddVoice(recipe.voices[v], recipe, mix, recipe.seed * 1000003ull + v);
    }

    if (recipe.filter.type != FilterType::None) {
        Filter filter(recipe.filter.type, recipe.filter.q, recipe.sampleRate);
        double time = recipe.filter.time > 0.0 ? recipe.filter.time : length;
        for (std::size_t i = 0; i < mix.size(); ++i) {
            double cutoff = recipe.filter.cutoff;
            if (recipe.filter.cutoffTo > 0.0) {
                double x = std::min(1.0, Progress(i / rate, recipe.filter.delay, time));
                cutoff *= std::pow(recipe.filter.cutoffTo / recipe.filter.cutoff, x);
            }
            mix[i] = filter.Process(mix[i], cutoff);
        }
    }
    echo.Process(mix);
    reverb.Process(mix);
    BlockDc(mix, recipe.sampleRate);

    if (recipe.loop) {
        // Everything before this point is linear and the same on every pass, so folding the
        // overhang back onto the start gives exactly what the clip sounds like while it repeats.
        for (std::size_t i = clipSamples; i < mix.size(); ++i) mix[i % clipSamples] += mix[i];
        mix.resize(clipSamples);
    } else {
        double floor = Peak(mix) * std::pow(10.0, recipe.trimDb / 20.0);
        std::size_t last = mix.size();
        while (last > 0 && std::abs(mix[last - 1]) <= floor) --last;
        auto fadeSamples = static_cast<std::size_t>(std::lround(recipe.fadeOut * rate));
        mix.resize(std::min(mix.size(), last + fadeSamples));
    }
    if (!recipe.loop && !mix.empty()) {
        std::size_t n = mix.size();
        auto fadeIn = std::min(n, static_cast<std::size_t>(std::lround(recipe.fadeIn * rate)));
        auto fadeOut = std::min(n, static_cast<std::size_t>(std::lround(recipe.fadeOut * rate)));
        for (std::size_t i = 0; i < fadeIn; ++i) mix[i] *= Fade(static_cast<double>(i) / fadeIn);
        for (std::size_t i = 0; i < fadeOut; ++i) {
            mix[n - 1 - i] *= Fade(static_cast<double>(i) / fadeOut);
        }
    }
    RemoveOffset(mix, recipe.loop);

    double peak = Peak(mix);
    if (peak > 0.0) {
        double gain = std::pow(10.0, recipe.peakDb / 20.0) / peak;
        for (double& sample : mix) sample *= gain;
    }
    return mix;
}

}  // namespace Sfxgen
