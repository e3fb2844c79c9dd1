/*
 * Turns the JSON description of sound clips into Recipe values for Renderer, throwing on the first
 * mistake it finds. ReadPalette runs first, since its result is handed to ReadFile, which parses a
 * file and passes it to Read; Read merges each variant onto the shared document and calls ReadOne
 * once per clip. ReadOne builds that clip's instrument table, then fills one voice list from the
 * layers and after them the sequences, both through ResolveInstrument and ParseVoice. No state is
 * kept between calls, and the JSON tables are copied before they are changed. A `where` path such
 * as "jump.layers[0].envelope" is passed down so that a helper can say which field it refused.
 */
#include "RecipeReader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <stdexcept>

namespace Sfxgen {

namespace {

using nlohmann::json;

// Being [[noreturn]] lets ParseWave and ParseCurve end in a call to this without a return value
// after it.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw std::runtime_error(where + ": " + what);
}

void ExpectObject(const json& value, const std::string& where) {
    if (!value.is_object()) Fail(where, "expected an object");
}

void ExpectKeys(const json& object, std::initializer_list<std::string_view> allowed,
                const std::string& where) {
    // The object check has to come first: find() on a JSON value that is not an object simply
    // finds nothing, so Number and Text would quietly hand back their fallbacks for it.
    ExpectObject(object, where);
    for (const auto& [key, value] : object.items()) {
        // JSON has no comments of its own, so a "comment" key is let through in every object
        // checked here, whatever its value.
        if (key == "comment") continue;
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
            Fail(where, "unknown key \"" + key + "\"");
        }
    }
}

// The fallback covers only a missing key. A key that is present with another type, null included,
// is an error.
double Number(const json& object, const char* key, double fallback, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_number()) Fail(where + "." + key, "expected a number");
    return it->get<double>();
}

// Zero passes, despite the name; callers that divide by the value or need it above 0, as with a
// tempo, test for that themselves.
double Positive(const json& object, const char* key, double fallback, const std::string& where) {
    double value = Number(object, key, fallback, where);
    if (value < 0.0) Fail(where + "." + key, "must not be negative");
    return value;
}

std::string Text(const json& object, const char* key, const std::string& where) {
    auto it = object.find(key);
    // Missing text comes back empty, and the caller decides what that means: ParseCurve takes its
    // default, while ParseWave and ParseFilter refuse it.
    if (it == object.end()) return "";
    if (!it->is_string()) Fail(where + "." + key, "expected a string");
    return it->get<std::string>();
}

// Equal-tempered shift: 12 semitones double the frequency and -12 halve it, so 440 Hz moved by 7
// becomes about 659.3 Hz. Zero stays zero, which matters for fields where 0 means "not set".
double Transposed(double frequency, double semitones) {
    return frequency * std::pow(2.0, semitones / 12.0);
}

Wave ParseWave(const std::string& name, const std::string& where) {
    if (name == "sine") return Wave::Sine;
    if (name == "triangle") return Wave::Triangle;
    if (name == "softSquare") return Wave::SoftSquare;
    if (name == "noise") return Wave::Noise;
    Fail(where, "unknown wave \"" + name + "\" (sine, triangle, softSquare, noise)");
}

SweepCurve ParseCurve(const std::string& name, const std::string& where) {
    // A sweep that names no curve uses Out, which moves fast at first and settles slowly.
    if (name.empty() || name == "out") return SweepCurve::Out;
    if (name == "in") return SweepCurve::In;
    if (name == "linear") return SweepCurve::Linear;
    Fail(where, "unknown curve \"" + name + "\" (linear, in, out)");
}

FilterRecipe ParseFilter(const json& object, const std::string& where) {
    ExpectKeys(object, {"type", "cutoff", "to", "delay", "time", "q"}, where);
    FilterRecipe filter;
    std::string type = Text(object, "type", where);
    if (type == "lowpass") {
        filter.type = FilterType::LowPass;
    } else if (type == "highpass") {
        filter.type = FilterType::HighPass;
    } else if (type == "bandpass") {
        filter.type = FilterType::BandPass;
    } else {
        Fail(where + ".type", "unknown filter \"" + type + "\" (lowpass, highpass, bandpass)");
    }
    filter.cutoff = Positive(object, "cutoff", filter.cutoff, where);
    // Zero means the cutoff stays put: Renderer moves it only when cutoffTo is above 0.
    filter.cutoffTo = Positive(object, "to", 0.0, where);
    filter.delay = Positive(object, "delay", 0.0, where);
    // Zero is not an instant move here. Renderer stretches the movement over the voice's whole
    // envelope, or over the whole clip for the recipe's own filter.
    filter.time = Positive(object, "time", 0.0, where);
    filter.q = Number(object, "q", filter.q, where);
    if (filter.q <= 0.0) Fail(where + ".q", "must be above 0");
    return filter;
}

ModulationRecipe ParseModulation(const json& object, const std::string& where) {
    ExpectKeys(object, {"rate", "depth", "delay"}, where);
    // The values reach ModulationRecipe by position, so they must stay in the order rate, depth,
    // delay. A rate of 0 leaves the modulation off in Renderer.
    return {Positive(object, "rate", 0.0, where), Positive(object, "depth", 0.0, where),
            Positive(object, "delay", 0.0, where)};
}

// A voice's fields, on top of whatever instrument it names; `transpose` moves its pitch and its
// filter together so that a transposed variant keeps its colour.
VoiceRecipe ParseVoice(const json& object, double transpose, bool needsPitch,
                       const std::string& where) {
    // An "instrument" key is not in this list, so a layer has to go through ResolveInstrument
    // first, which takes that key out.
    ExpectKeys(object,
               {"wave", "note", "freq", "detune", "hardness", "partials", "envelope", "sweep",
                "vibrato", "tremolo", "filter", "start", "length", "gain", "legato"},
               where);
    VoiceRecipe voice;
    voice.wave = ParseWave(Text(object, "wave", where), where + ".wave");
    // "note" wins when both it and "freq" are given. Sequences pass needsPitch as false because
    // ReadSequence sets the frequency of each note afterwards, and noise has no pitch to ask for.
    if (object.contains("note")) {
        voice.frequency = RecipeReader::NoteFrequency(Text(object, "note", where));
    } else if (object.contains("freq")) {
        voice.frequency = Positive(object, "freq", 0.0, where);
    } else if (needsPitch && voice.wave != Wave::Noise) {
        Fail(where, "a tonal voice needs a \"note\" or a \"freq\"");
    }
    voice.frequency = Transposed(voice.frequency, transpose);
    voice.detuneCents = Number(object, "detune", 0.0, where);
    voice.hardness = Number(object, "hardness", voice.hardness, where);
    if (voice.hardness <= 0.0) Fail(where + ".hardness", "must be above 0");

    if (auto it = object.find("partials"); it != object.end()) {
        if (!it->is_array() || it->empty()) Fail(where + ".partials", "expected a list");
        // A written list replaces the default partials instead of adding to them.
        voice.partials.clear();
        for (const json& row : *it) {
            if (!row.is_array() || row.size() < 2 || row.size() > 3 ||
                !std::all_of(row.begin(), row.end(), [](const json& v) { return v.is_number(); })) {
                Fail(where + ".partials", "each partial is [ratio, gain] or [ratio, gain, decay]");
            }
            // Without a third number the decay is 0, which Renderer takes as no fading beyond the
            // envelope. With [2, 0.5, 0.3] the partial sounds an octave up at half gain and falls
            // to about 37% of that after 0.3 seconds.
            PartialRecipe partial{row[0].get<double>(), row[1].get<double>(),
                                  row.size() == 3 ? row[2].get<double>() : 0.0};
            if (partial.ratio <= 0.0 || partial.decay < 0.0) {
                Fail(where + ".partials", "ratios must be above 0 and decays not negative");
            }
            voice.partials.push_back(partial);
        }
    }
    if (auto it = object.find("envelope"); it != object.end()) {
        std::string at = where + ".envelope";
        ExpectKeys(*it, {"attack", "decay", "sustain", "release"}, at);
        // Fields left out keep the defaults already in the struct, so a recipe may give just an
        // attack. The sustain is a level, not a time, hence its upper limit of 1.
        EnvelopeRecipe& env = voice.envelope;
        env.attack = Positive(*it, "attack", env.attack, at);
        env.decay = Positive(*it, "decay", env.decay, at);
        env.sustain = Positive(*it, "sustain", env.sustain, at);
        env.release = Positive(*it, "release", env.release, at);
        if (env.sustain > 1.0) Fail(at + ".sustain", "must be 0 to 1");
    }
    if (auto it = object.find("sweep"); it != object.end()) {
        std::string at = where + ".sweep";
        ExpectKeys(*it, {"semitones", "delay", "time", "curve"}, at);
        // May be negative for a falling sweep. With a time of 0, Renderer jumps to the full shift
        // as soon as the delay has passed.
        voice.sweep.semitones = Number(*it, "semitones", 0.0, at);
        voice.sweep.delay = Positive(*it, "delay", 0.0, at);
        voice.sweep.time = Positive(*it, "time", 0.0, at);
        voice.sweep.curve = ParseCurve(Text(*it, "curve", at), at + ".curve");
    }
    if (auto it = object.find("vibrato"); it != object.end()) {
        voice.vibrato = ParseModulation(*it, where + ".vibrato");
    }
    if (auto it = object.find("tremolo"); it != object.end()) {
        voice.tremolo = ParseModulation(*it, where + ".tremolo");
        // Renderer multiplies by a factor that dips to 1 - depth, so a depth above 1 would turn
        // the signal over at the bottom of each dip. Vibrato has no such limit, as its depth is in
        // semitones.
        if (voice.tremolo.depth > 1.0) Fail(where + ".tremolo.depth", "must be 0 to 1");
    }
    if (auto it = object.find("filter"); it != object.end()) {
        voice.filter = ParseFilter(*it, where + ".filter");
        voice.filter.cutoff = Transposed(voice.filter.cutoff, transpose);
        // A cutoffTo of 0 is still 0 after this, so transposing cannot switch on a cutoff
        // movement.
        voice.filter.cutoffTo = Transposed(voice.filter.cutoffTo, transpose);
    }
    voice.start = Positive(object, "start", 0.0, where);
    voice.length = Positive(object, "length", voice.length, where);
    voice.gain = Number(object, "gain", voice.gain, where);
    // Has an effect only through ReadSequence, which scales note lengths by it; a layer sounds for
    // its "length" as written.
    voice.legato = Positive(object, "legato", voice.legato, where);
    return voice;
}

// A layer or a sequence's instrument, with the named instrument's fields underneath its own.
json ResolveInstrument(const json& value, const json& instruments, const std::string& where) {
    json own = value;
    // A bare name is shorthand: "bell" becomes {"instrument": "bell"} and then takes the same path
    // as the long form.
    if (own.is_string()) own = json{{"instrument", own}};
    ExpectObject(own, where);
    auto it = own.find("instrument");
    // Without a name the value is a complete instrument written in place.
    if (it == own.end()) return own;
    if (!it->is_string()) Fail(where + ".instrument", "expected an instrument name");
    std::string name = it->get<std::string>();
    auto found = instruments.find(name);
    if (found == instruments.end()) Fail(where, "no instrument named \"" + name + "\"");
    json merged = *found;
    ExpectObject(merged, "instruments." + name);
    // Building goes one level deep only, so instruments cannot refer to each other in a circle.
    // This and the object check run when an instrument is used, so a mistake in an unused one is
    // not reported.
    if (merged.contains("instrument")) {
        Fail("instruments." + name, "an instrument cannot build on another one");
    }
    // Has to go before the merge, or the key would end up in the result and ParseVoice would
    // refuse it as unknown.
    own.erase("instrument");
    // The merge goes into nested objects: {"envelope": {"attack": 0.1}} changes the attack and
    // keeps the instrument's other envelope fields. Lists such as "partials" are replaced whole,
    // and a null removes the instrument's field, so "filter": null plays it unfiltered.
    merged.merge_patch(own);
    return merged;
}

void ReadSequence(const json& sequence, const json& instruments, double tempo, double transpose,
                  const std::string& where, std::vector<VoiceRecipe>& voices) {
    ExpectKeys(sequence,
               {"instrument", "notes", "tempo", "start", "gain", "transpose", "repeat", "strum"},
               where);
    if (!sequence.contains("instrument")) Fail(where, "a sequence needs an \"instrument\"");
    json instrument = ResolveInstrument(sequence["instrument"], instruments, where + ".instrument");
    // Refused because the loop below overwrites the frequency for every note, so a pitch given
    // here would have no effect.
    if (instrument.contains("note") || instrument.contains("freq")) {
        Fail(where + ".instrument", "the notes of a sequence come from its \"notes\"");
    }
    // The document's tempo is the fallback; a sequence may run at its own, which changes nothing
    // for the others.
    tempo = Positive(sequence, "tempo", tempo, where);
    if (tempo <= 0.0) Fail(where + ".tempo", "must be above 0");
    double beat = 60.0 / tempo;
    double start = Positive(sequence, "start", 0.0, where);
    double gain = Number(sequence, "gain", 1.0, where);
    double ownTranspose = Number(sequence, "transpose", 0.0, where);
    double strum = Positive(sequence, "strum", 0.0, where);
    double repeat = Positive(sequence, "repeat", 1.0, where);
    if (repeat < 1.0 || repeat != std::floor(repeat)) Fail(where + ".repeat", "a whole number");

    std::string text;
    // Missing notes become a null value, which is neither text nor a list and so falls through to
    // the error below.
    const json& notes = sequence.contains("notes") ? sequence["notes"] : json();
    if (notes.is_string()) {
        text = notes.get<std::string>();
    } else if (notes.is_array()) {
        for (const json& line : notes) {
            if (!line.is_string()) Fail(where + ".notes", "expected lines of notes");
            // The space keeps the last note of one line from running into the first of the next.
            text += line.get<std::string>() + " ";
        }
    } else {
        Fail(where + ".notes", "expected notes as text or a list of lines");
    }
    std::vector<NoteEvent> events;
    try {
        // ParseNotes knows only the offending token, so its message is thrown again with the place
        // in the recipe in front.
        events = RecipeReader::ParseNotes(text);
    } catch (const std::runtime_error& error) {
        Fail(where + ".notes", error.what());
    }
    double span = 0.0;
    // The length of one pass in beats. Rests count too, so a closing rest delays the next repeat.
    for (const NoteEvent& event : events) span = std::max(span, event.beat + event.beats);

    // Parsed once and copied for every note. The transposition reaches the filter here; the pitch
    // gets it in the loop, from the note's own frequency.
    VoiceRecipe base =
        ParseVoice(instrument, transpose + ownTranspose, false, where + ".instrument");
    for (int pass = 0; pass < static_cast<int>(repeat); ++pass) {
        for (const NoteEvent& event : events) {
            // One voice for each note of a chord; a rest has no frequencies and adds none.
            for (std::size_t i = 0; i < event.frequencies.size(); ++i) {
                VoiceRecipe voice = base;
                voice.frequency = Transposed(event.frequencies[i], transpose + ownTranspose);
                // "start" is in beats, while the instrument's start and the strum are in seconds.
                // At tempo 120 a beat lasts 0.5 s, so with start 2, span 4 and an event on beat 1,
                // the second pass plays it at (2 + 4 + 1) * 0.5 = 3.5 s. The strum delays each
                // further note of a chord by the same step.
                voice.start = base.start + (start + pass * span + event.beat) * beat +
                              strum * static_cast<double>(i);
                // Replaces any length from the instrument. One beat at tempo 120 with legato 0.9
                // gives 0.45 s.
                voice.length = event.beats * beat * base.legato;
                voice.gain = base.gain * gain * event.velocity;
                voices.push_back(voice);
            }
        }
    }
}

Recipe ReadOne(const json& document, const std::string& file, const json& palette) {
    const std::string& where = file;
    ExpectKeys(document,
               {"sampleRate", "duration", "durationBeats", "tempo", "loop", "loopTail", "seed",
                "transpose", "instruments", "layers", "sequences", "filter", "echo", "reverb",
                "peakDb", "fadeIn", "fadeOut", "trimDb"},
               where);
    Recipe recipe;
    recipe.file = file;
    double sampleRate = Number(document, "sampleRate", recipe.sampleRate, where);
    // Compared before the cast to int, so that 44100.5 is refused and not cut down to a valid
    // rate.
    if (sampleRate != 44100.0 && sampleRate != 22050.0) {
        Fail(where + ".sampleRate", "44100 or 22050");
    }
    recipe.sampleRate = static_cast<int>(sampleRate);
    double tempo = Positive(document, "tempo", 120.0, where);
    if (tempo <= 0.0) Fail(where + ".tempo", "must be above 0");
    recipe.duration = Positive(document, "duration", 0.0, where);
    if (document.contains("durationBeats")) {
        // Overrides "duration" when both are given, and uses the document's tempo, not that of a
        // sequence: 8 beats at 120 make 4 seconds.
        recipe.duration = Positive(document, "durationBeats", 0.0, where) * 60.0 / tempo;
    }
    if (auto it = document.find("loop"); it != document.end()) {
        if (!it->is_boolean()) Fail(where + ".loop", "expected true or false");
        recipe.loop = it->get<bool>();
    }
    // For a one-shot, a duration of 0 lets Renderer work out the length from its voices and tails.
    // A loop needs a fixed period, because Renderer folds whatever runs past it back onto the
    // start.
    if (recipe.loop && recipe.duration <= 0.0) Fail(where, "a loop needs its duration");
    recipe.loopTail = Positive(document, "loopTail", recipe.loopTail, where);
    double seed = Positive(document, "seed", 1.0, where);
    // The cast drops any fraction, so 1.7 gives the same seed as 1.
    recipe.seed = static_cast<std::uint64_t>(seed);
    double transpose = Number(document, "transpose", 0.0, where);

    json instruments = palette;
    json own = document.value("instruments", json::object());
    ExpectObject(own, where + ".instruments");
    // The recipe's instrument replaces a palette entry of the same name completely; their fields
    // are not merged.
    for (const auto& [name, instrument] : own.items()) instruments[name] = instrument;
    if (auto it = document.find("layers"); it != document.end()) {
        if (!it->is_array()) Fail(where + ".layers", "expected a list");
        for (std::size_t i = 0; i < it->size(); ++i) {
            std::string at = where + ".layers[" + std::to_string(i) + "]";
            json layer = ResolveInstrument((*it)[i], instruments, at);
            // Layers come before sequences on purpose of order: Renderer derives each voice's
            // noise seed from its index in this list, so reading them the other way round would
            // change how noise voices sound.
            recipe.voices.push_back(ParseVoice(layer, transpose, true, at));
        }
    }
    if (auto it = document.find("sequences"); it != document.end()) {
        if (!it->is_array()) Fail(where + ".sequences", "expected a list");
        for (std::size_t i = 0; i < it->size(); ++i) {
            ReadSequence((*it)[i], instruments, tempo, transpose,
                         where + ".sequences[" + std::to_string(i) + "]", recipe.voices);
        }
    }
    // Also reached when the sequences hold nothing but rests, since those add no voices.
    if (recipe.voices.empty()) Fail(where, "nothing to play: no layers and no sequences");

    if (auto it = document.find("filter"); it != document.end()) {
        // Unlike a voice's filter, this one works on the whole mix and is not moved by
        // "transpose".
        recipe.filter = ParseFilter(*it, where + ".filter");
    }
    if (auto it = document.find("echo"); it != document.end()) {
        std::string at = where + ".echo";
        ExpectKeys(*it, {"time", "feedback", "damping", "mix"}, at);
        recipe.echo.time = Positive(*it, "time", 0.0, at);
        recipe.echo.feedback = Positive(*it, "feedback", recipe.echo.feedback, at);
        recipe.echo.damping = Positive(*it, "damping", recipe.echo.damping, at);
        recipe.echo.mix = Positive(*it, "mix", recipe.echo.mix, at);
        if (recipe.echo.feedback >= 1.0) Fail(at + ".feedback", "must stay below 1");
        if (recipe.echo.damping > 1.0) Fail(at + ".damping", "must be 0 to 1");
    }
    if (auto it = document.find("reverb"); it != document.end()) {
        std::string at = where + ".reverb";
        ExpectKeys(*it, {"mix", "size", "damping", "preDelay"}, at);
        recipe.reverb.mix = Positive(*it, "mix", 0.0, at);
        recipe.reverb.size = Positive(*it, "size", recipe.reverb.size, at);
        recipe.reverb.damping = Positive(*it, "damping", recipe.reverb.damping, at);
        recipe.reverb.preDelay = Positive(*it, "preDelay", recipe.reverb.preDelay, at);
        if (recipe.reverb.size > 1.0) Fail(at + ".size", "must be 0 to 1");
        if (recipe.reverb.damping > 1.0) Fail(at + ".damping", "must be 0 to 1");
    }
    recipe.peakDb = Number(document, "peakDb", recipe.peakDb, where);
    // A level in decibels relative to full scale, where 0 dB is a peak of 1. Renderer scales the
    // finished clip to it: -6 gives a peak of about 0.5.
    if (recipe.peakDb > -0.1) Fail(where + ".peakDb", "must leave headroom (at most -0.1)");
    recipe.fadeIn = Positive(document, "fadeIn", recipe.fadeIn, where);
    recipe.fadeOut = Positive(document, "fadeOut", recipe.fadeOut, where);
    recipe.trimDb = Number(document, "trimDb", recipe.trimDb, where);
    return recipe;
}

bool IsNoteLetter(char c) {
    // toupper is undefined for negative values, which a plain char can hold, hence the cast to
    // unsigned char first.
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return c >= 'A' && c <= 'G';
}

}  // namespace

double RecipeReader::NoteFrequency(std::string_view name) {
    // Indexed by letter from A but counted in semitones from C, because octave numbers change at
    // C.
    static constexpr int kPitchClass[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    auto bad = [&]() -> std::runtime_error {
        return std::runtime_error("not a note name: \"" + std::string(name) + "\"");
    };
    if (name.empty() || !IsNoteLetter(name[0])) throw bad();
    int semitone = kPitchClass[std::toupper(static_cast<unsigned char>(name[0])) - 'A'];
    std::size_t i = 1;
    // Accidentals add up and may leave the octave: "Cb4" is the same pitch as "B3". The first
    // letter is already taken, so in "bb5" the first b is the note and the second the flat.
    for (; i < name.size() && (name[i] == '#' || name[i] == 'b'); ++i) {
        semitone += name[i] == '#' ? 1 : -1;
    }
    std::string octave(name.substr(i));
    // Two characters leave room for a negative octave such as "-1".
    if (octave.empty() || octave.size() > 2) throw bad();
    std::size_t used = 0;
    int number = 0;
    try {
        number = std::stoi(octave, &used);
    } catch (const std::exception&) {
        throw bad();
    }
    // stoi stops quietly at the first character it cannot use, so "4x" would pass as 4 without
    // this check.
    if (used != octave.size()) throw bad();
    // MIDI numbering, with A4 as 69: 12 * (4 + 1) + 9 = 69 gives 440 Hz, and "F#3" gives 12 * 4 +
    // 6 = 54, about 185 Hz.
    int midi = 12 * (number + 1) + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

std::vector<NoteEvent> RecipeReader::ParseNotes(std::string_view text) {
    std::vector<NoteEvent> events;
    std::istringstream stream{std::string(text)};
    std::string token;
    double beat = 0.0;
    while (stream >> token) {
        // A bar line takes no time and is not checked against the beats, and it must stand alone
        // between spaces.
        if (token == "|") continue;
        NoteEvent event;
        event.beat = beat;
        std::string pitches = token;
        auto bad = [&](const std::string& why) {
            return std::runtime_error("\"" + token + "\": " + why);
        };
        auto number = [&](const std::string& digits) {
            std::size_t used = 0;
            double value = 0.0;
            try {
                value = std::stod(digits, &used);
            } catch (const std::exception&) {
                throw bad("expected a number after ':' or '@'");
            }
            if (used != digits.size() || value < 0.0) throw bad("expected a number");
            return value;
        };
        if (auto at = pitches.find('@'); at != std::string::npos) {
            event.velocity = number(pitches.substr(at + 1));
            pitches.erase(at);
        }
        if (auto colon = pitches.find(':'); colon != std::string::npos) {
            event.beats = number(pitches.substr(colon + 1));
            pitches.erase(colon);
        }
        if (event.beats <= 0.0) throw bad("a note lasts more than 0 beats");
        if (pitches != "r" && pitches != "-") {
            std::size_t from = 0;
            // The <= lets an empty name through to NoteFrequency, which refuses it, so that "D3+"
            // or ":1" is an error and not a shorter chord or a rest.
            while (from <= pitches.size()) {
                std::size_t plus = pitches.find('+', from);
                if (plus == std::string::npos) plus = pitches.size();
                try {
                    event.frequencies.push_back(NoteFrequency(pitches.substr(from, plus - from)));
                } catch (const std::runtime_error& error) {
                    throw bad(error.what());
                }
                from = plus + 1;
            }
        }
        // Events follow each other without gaps; a rest moves the beat on just as a note does.
        beat += event.beats;
        events.push_back(event);
    }
    return events;
}

std::vector<Recipe> RecipeReader::Read(const json& document, const std::string& stem,
                                       const json& palette) {
    ExpectObject(document, stem);
    std::vector<Recipe> recipes;
    auto variants = document.find("variants");
    if (variants == document.end()) {
        recipes.push_back(ReadOne(document, stem, palette));
        return recipes;
    }
    if (!variants->is_array() || variants->empty()) {
        Fail(stem + ".variants", "expected a list of variants");
    }
    json base = document;
    // ReadOne does not know "variants", so the key has to go before the document is used as a
    // base. The base itself yields no clip.
    base.erase("variants");
    for (std::size_t i = 0; i < variants->size(); ++i) {
        const json& patch = (*variants)[i];
        std::string at = stem + ".variants[" + std::to_string(i) + "]";
        ExpectObject(patch, at);
        std::string file = Text(patch, "file", at);
        if (file.empty()) Fail(at, "a variant names its \"file\"");
        // A fresh copy for each variant, so that one variant's changes do not reach the next.
        json variant = base;
        json rest = patch;
        rest.erase("file");
        // Same merging as for instruments: nested objects are combined, a null removes a field,
        // and a "layers" list replaces the base's list whole. "file" was taken out above because
        // ReadOne would refuse it.
        variant.merge_patch(rest);
        // From here on, errors begin with the variant's file name and no longer with its place in
        // the list.
        recipes.push_back(ReadOne(variant, file, palette));
    }
    return recipes;
}

namespace {

json ParseFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error(path.string() + ": cannot be read");
    try {
        return json::parse(in);
    } catch (const json::parse_error& error) {
        // The library's parse_error is not a std::runtime_error, so it is turned into one here to
        // keep to the single error type that the class promises.
        throw std::runtime_error(path.string() + ": " + error.what());
    }
}

}  // namespace

json RecipeReader::ReadPalette(const std::filesystem::path& folder) {
    std::filesystem::path path = folder / kPaletteFile;
    // Only a missing file counts as an empty palette; one that exists but cannot be read or parsed
    // throws.
    if (!std::filesystem::exists(path)) return json::object();
    json document = ParseFile(path);
    ExpectKeys(document, {"instruments"}, kPaletteFile);
    json instruments = document.value("instruments", json::object());
    // Checks the table but not the instruments in it; ResolveInstrument and ParseVoice do that
    // when a recipe uses one.
    ExpectObject(instruments, std::string(kPaletteFile) + ".instruments");
    return instruments;
}

std::vector<Recipe> RecipeReader::ReadFile(const std::filesystem::path& path, const json& palette) {
    return Read(ParseFile(path), path.stem().string(), palette);
}

}  // namespace Sfxgen
