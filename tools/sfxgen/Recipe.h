#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Sfxgen {

// A sound as read from its JSON recipe: plain data, filled by RecipeReader and rendered by
// Renderer. Times are seconds, frequencies hertz, gains linear; every default below is the one a
// recipe gets when it leaves the field out.

enum class Wave { Sine, Triangle, SoftSquare, Noise };

enum class FilterType { None, LowPass, HighPass, BandPass };

enum class SweepCurve { Linear, In, Out };

// Attack rises to 1, decay falls towards sustain while the gate is held, release falls to exactly
// 0 once the gate closes.
struct EnvelopeRecipe {
    double attack = 0.005;
    double decay = 0.1;
    double sustain = 1.0;
    double release = 0.1;
};

// One partial of a tonal voice: a copy of the wave at ratio times the note, with its own gain and
// an extra exponential decay (time constant in seconds, 0 for none). Bells and marimbas are made of
// these.
struct PartialRecipe {
    double ratio = 1.0;
    double gain = 1.0;
    double decay = 0.0;
};

// A glide of the voice's pitch by some semitones after a delay.
struct SweepRecipe {
    double semitones = 0.0;
    double delay = 0.0;
    double time = 0.0;
    SweepCurve curve = SweepCurve::Out;
};

struct FilterRecipe {
    FilterType type = FilterType::None;
    double cutoff = 1000.0;
    double cutoffTo = 0.0;  // 0: no sweep
    double delay = 0.0;
    double time = 0.0;  // sweep time; 0 means over the voice's whole length
    double q = 0.707;
};

struct ModulationRecipe {
    double rate = 0.0;
    double depth = 0.0;  // semitones for vibrato, 0..1 of the amplitude for tremolo
    double delay = 0.0;
};

// One voice: an oscillator (or noise) with its envelope, pitch movement and filter.
struct VoiceRecipe {
    Wave wave = Wave::Sine;
    double frequency = 440.0;
    double detuneCents = 0.0;
    double hardness = 2.5;  // how square the soft square is
    std::vector<PartialRecipe> partials{PartialRecipe{}};
    EnvelopeRecipe envelope;
    SweepRecipe sweep;
    ModulationRecipe vibrato;
    ModulationRecipe tremolo;
    FilterRecipe filter;
    double start = 0.0;
    double length = 0.25;  // how long the gate is held before the release
    double gain = 1.0;
    double legato = 1.0;  // in sequences, the share of a note's step that the gate is held
};

struct EchoRecipe {
    double time = 0.0;  // 0: no echo
    double feedback = 0.3;
    double damping = 0.3;  // how much each repeat loses its highs, 0..1
    double mix = 0.25;
};

struct ReverbRecipe {
    double mix = 0.0;  // 0: no reverb
    double size = 0.7;
    double damping = 0.4;
    double preDelay = 0.01;
};

// Everything needed to render one clip file.
struct Recipe {
    std::string file;  // clip name without folder or extension
    int sampleRate = 44100;
    double duration = 0.0;  // 0: as long as the voices and tails need, then trimmed
    bool loop = false;      // the tail past the duration wraps into the start
    double loopTail = 8.0;  // how much is rendered past a loop's end before wrapping
    std::uint64_t seed = 1;
    std::vector<VoiceRecipe> voices;
    FilterRecipe filter;
    EchoRecipe echo;
    ReverbRecipe reverb;
    double peakDb = -1.0;
    double fadeIn = 0.002;
    double fadeOut = 0.04;
    double trimDb = -50.0;  // one-shots end where they fall this far below their peak
};

}  // namespace Sfxgen
