/*
 * Measures 16-bit clips and turns the figures into pass or fail lines. CheckFolder gathers and
 * sorts the clips, loads each, hands it to Analyse and prints what Line makes of the report.
 * Analyse fills the figures first and then adds a problem for each limit broken; an empty problem
 * list is the only mark of a pass. One-shots are judged by their end samples, loops by how the end
 * joins the start.
 */
#include "ClipCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>

namespace Sfxgen {

namespace {

// The cut at 1e-6 is exactly -120 dB, so silence gets a finite floor with no jump, and log10 never
// sees 0. A level of 0.5 gives about -6.02.
double Db(double level) {
    return level > 1e-6 ? 20.0 * std::log10(level) : -120.0;
}

// A pattern with one conversion ignores b. Text beyond 95 characters is cut off.
std::string Format(const char* pattern, double a, double b = 0.0) {
    char text[96];
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}

}  // namespace

ClipReport ClipCheck::Analyse(const WavFile& wav, const std::string& name) {
    ClipReport report;
    report.name = name;
    report.sampleRate = wav.sampleRate;
    report.channels = wav.channels;
    report.loop = wav.loop;
    report.seconds = wav.Seconds();
    const std::size_t channels = static_cast<std::size_t>(wav.channels);
    // Samples are interleaved, so 88200 stereo samples make 44100 frames. The channel count
    // divides here and must not be 0.
    const std::size_t frames = wav.samples.size() / channels;
    // Leaving here keeps the later divisions by the sample count and the frames - 2 index valid;
    // the levels stay at their -120 dB defaults.
    if (frames < 2) {
        report.problems.push_back("empty");
        return report;
    }
    auto at = [&](std::size_t frame, std::size_t channel) {
        return wav.samples[frame * channels + channel] / 32768.0;
    };

    double peak = 0.0;
    double sum = 0.0;
    double squares = 0.0;
    for (std::int16_t raw : wav.samples) {
        double sample = raw / 32768.0;
        peak = std::max(peak, std::abs(sample));
        sum += sample;
        squares += sample * sample;
    }
    const double count = static_cast<double>(wav.samples.size());
    report.peakDb = Db(peak);
    report.rmsDb = Db(std::sqrt(squares / count));
    report.dc = sum / count;
    for (std::size_t c = 0; c < channels; ++c) {
        report.first = std::max(report.first, std::abs(at(0, c)));
        report.last = std::max(report.last, std::abs(at(frames - 1, c)));
    }

    if (wav.sampleRate != 44100 && wav.sampleRate != 22050) {
        report.problems.push_back("sample rate " + std::to_string(wav.sampleRate));
    }
    // -0.1 dB is a level of about 0.9886, so a raw sample of about 32393 or more fails.
    if (report.peakDb >= kPeakLimitDb) report.problems.push_back("peak at full scale");
    if (report.rmsDb < kSilentDb) report.problems.push_back("silent");
    if (std::abs(report.dc) > kDcLimit) report.problems.push_back("DC offset");

    if (!wav.loop) {
        // The limit of 0.001 lies between raw values 32 and 33: 32 passes, 33 fails.
        if (report.first > kEdgeLimit) report.problems.push_back("click at the start");
        if (report.last > kEdgeLimit) report.problems.push_back("click at the end");
        return report;
    }

    // A loop's end runs on into its start, so its ends need not be quiet; the step across the
    // seam must look like the steps around it, and the level must carry on.
    std::size_t window = std::min(frames / 2, static_cast<std::size_t>(wav.sampleRate / 20));
    // Largest step between neighbouring frames within 50 ms of either end, 2205 frames at 44100
    // Hz. Half the clip caps the window, so the two stretches never overlap.
    double localStep = 0.0;
    for (std::size_t c = 0; c < channels; ++c) {
        report.seam = std::max(report.seam, std::abs(at(0, c) - at(frames - 1, c)));
        for (std::size_t i = 0; i + 1 < window; ++i) {
            localStep = std::max(localStep, std::abs(at(i + 1, c) - at(i, c)));
            localStep =
                std::max(localStep, std::abs(at(frames - 1 - i, c) - at(frames - 2 - i, c)));
        }
    }
    // The added 1/32768 is one 16-bit step, so a flat clip with no local movement still passes
    // with a seam of one unit.
    report.seamLimit = 2.0 * localStep + 1.0 / 32768.0;
    if (report.seam > report.seamLimit) report.problems.push_back("click at the loop seam");

    std::size_t quarter = std::min(frames / 2, static_cast<std::size_t>(wav.sampleRate / 4));
    double head = 0.0;
    double tail = 0.0;
    for (std::size_t i = 0; i < quarter; ++i) {
        for (std::size_t c = 0; c < channels; ++c) {
            head += at(i, c) * at(i, c);
            tail += at(frames - 1 - i, c) * at(frames - 1 - i, c);
        }
    }
    // Head and tail are sums of squares, hence 10 and not 20. Twice the amplitude at the start
    // gives a ratio of 4, or +6.02 dB, just over the limit. The 1e-12 terms make two silent ends
    // come out as 0 dB.
    report.levelStep = 10.0 * std::log10((head + 1e-12) / (tail + 1e-12));
    if (std::abs(report.levelStep) > kLevelStepLimitDb) {
        report.problems.push_back("level jumps at the loop seam");
    }
    return report;
}

std::string ClipCheck::Line(const ClipReport& report) {
    std::string line = report.Ok() ? "ok    " : "FAIL  ";
    std::string name = report.name;
    // Only pads: a longer name is kept whole and pushes the columns right.
    if (name.size() < 22) name.resize(22, ' ');
    line += name;
    line += Format(" %6.2f s", report.seconds);
    line += " " + std::to_string(report.sampleRate) + " Hz";
    line += report.channels == 1 ? " mono  " : " stereo";
    line += Format("  peak %6.1f dBFS  rms %6.1f dBFS", report.peakDb, report.rmsDb);
    line += Format("  dc %+.5f", report.dc);
    if (report.loop) {
        line += Format("  loop seam %.4f (limit %.4f)", report.seam, report.seamLimit);
        line += Format("  level step %+.1f dB", report.levelStep);
    } else {
        line += Format("  ends %.4f %.4f", report.first, report.last);
    }
    for (std::size_t i = 0; i < report.problems.size(); ++i) {
        line += (i == 0 ? "  : " : "; ") + report.problems[i];
    }
    return line;
}

int ClipCheck::CheckFolder(const std::filesystem::path& folder, std::ostream& out) {
    std::vector<std::filesystem::path> clips;
    std::error_code error;
    // If the folder can't be opened, the error code is set and the loop runs zero times, so the
    // check after it reports the failure.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".wav") {
            clips.push_back(entry.path());
        }
    }
    if (error) {
        out << "FAIL  " << folder.string() << ": " << error.message() << "\n";
        return 1;
    }
    // Directory order is unspecified; sorting keeps the output the same between runs.
    std::sort(clips.begin(), clips.end());
    int failed = 0;
    for (const auto& path : clips) {
        try {
            ClipReport report = Analyse(WavFile::Load(path), path.filename().string());
            if (!report.Ok()) ++failed;
            out << Line(report) << "\n";
        } catch (const std::exception& problem) {
            ++failed;
            out << "FAIL  " << problem.what() << "\n";
        }
    }
    // Counting an empty folder as a failure means a result of 0 proves that at least one clip was
    // checked.
    if (clips.empty()) {
        out << "FAIL  no clips in " << folder.string() << "\n";
        return 1;
    }
    out << clips.size() << " clips, " << failed << " failed\n";
    return failed;
}

}  // namespace Sfxgen
