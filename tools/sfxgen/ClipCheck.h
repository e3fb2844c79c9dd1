#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "WavFile.h"

namespace Sfxgen {

// What the check finds in one clip. Levels are relative to full scale; problems is empty for a
// clip that passes.
struct ClipReport {
    std::string name;
    double seconds = 0.0;
    int sampleRate = 0;
    int channels = 0;
    bool loop = false;
    double peakDb = -120.0;
    double rmsDb = -120.0;
    double dc = 0.0;
    double first = 0.0;  // the largest first and last sample over the channels
    double last = 0.0;
    double seam = 0.0;       // loops: the step from the last frame to the first
    double seamLimit = 0.0;  // loops: what the steps round the seam allow
    double levelStep = 0.0;  // loops: dB between the clip's last and first quarter second
    std::vector<std::string> problems;

    bool Ok() const { return problems.empty(); }
};

// Listen-free checks of the clips: no sample at or near full scale, no click at either end (for a
// loop: no step at the seam and no jump in level), no DC offset, not silent.
class ClipCheck {
public:
    static ClipReport Analyse(const WavFile& wav, const std::string& name);

    // One line: the verdict, the name and the summary figures, then any problems.
    static std::string Line(const ClipReport& report);

    // Checks every .wav in the folder, in name order, one line each and a closing count. Answers
    // the number of clips that failed or could not be read; a folder without clips counts as one.
    static int CheckFolder(const std::filesystem::path& folder, std::ostream& out);

    static constexpr double kPeakLimitDb = -0.1;
    static constexpr double kEdgeLimit = 0.001;  // -60 dBFS
    static constexpr double kDcLimit = 0.001;
    static constexpr double kSilentDb = -60.0;
    static constexpr double kLevelStepLimitDb = 6.0;
};

}  // namespace Sfxgen
