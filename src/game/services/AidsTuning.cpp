/*
 * Loads the player aids' tuning by laying the file's values over the defaults in the struct.
 * Values are read first and checked afterwards, so the range checks see the final mix of file
 * values and defaults. A failed check throws, and the caller never receives a half-valid set.
 */
#include "game/services/AidsTuning.h"

#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/Palette.h"
#include "game/utils/TuningReader.h"

namespace Zentrel {

AidsTuning AidsTuning::Load(const std::filesystem::path& file, const Engine::Palette& palette) {
    AidsTuning t;
    std::ifstream in(file);
    // A file that can't be opened is not an error here: the defaults are returned at once, and the
    // board's lines stay empty.
    if (!in) return t;
    const std::string where = file.string() + ": ";
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    // A discarded parse result is not an object either, so this one test covers both broken syntax
    // and a wrong top-level type.
    if (!j.is_object()) throw std::runtime_error(where + "not a JSON object");
    const TuningReader r(j, palette, file.string());
    r.Get("restoreTimeScale", t.restoreTimeScale);
    r.Get("redoButtonPosition", t.redoButtonPosition);
    r.Get("hintButtonPosition", t.hintButtonPosition);
    r.Get("hintArrowDistance", t.hintArrowDistance);
    r.Get("hintArrowScale", t.hintArrowScale);
    r.Get("hintArrowColorLeft", t.hintArrowColorLeft);
    r.Get("hintArrowColorRight", t.hintArrowColorRight);
    r.Get("hintPulseTime", t.hintPulseTime);
    r.Get("hintMessageY", t.hintMessageY);
    r.Get("hintMessageFontSize", t.hintMessageFontSize);
    r.Get("hintMessageColor", t.hintMessageColor);
    r.Get("outOfMovesPulseTime", t.outOfMovesPulseTime);
    // The first entry spells out std::pair and so fixes the list's element type; the braced ones
    // convert to it. Each pointer leads into t, so Get writes the field itself.
    for (auto [key, out] : {std::pair{"outOfMovesText", &t.outOfMovesText},
                            {"outOfMovesKeysText", &t.outOfMovesKeysText},
                            {"playTestSolvedText", &t.playTestSolvedText},
                            {"playTestSolvedOneText", &t.playTestSolvedOneText},
                            {"playTestBackKeysText", &t.playTestBackKeysText},
                            {"playTestBackText", &t.playTestBackText},
                            {"notReadyText", &t.notReadyText}})
        r.Get(key, *out);
    r.Get("recordLineY", t.recordLineY);
    r.Get("recordLineSize", t.recordLineSize);
    r.Get("recordLineFontSize", t.recordLineFontSize);
    r.Get("recordLineColor", t.recordLineColor);
    r.Get("recordBestColor", t.recordBestColor);
    r.Get("solutionButtonSize", t.solutionButtonSize);
    r.Get("solutionButtonGap", t.solutionButtonGap);
    r.Get("replayLeadTime", t.replayLeadTime);
    r.Get("replayPromptTime", t.replayPromptTime);
    r.Get("replayEndTime", t.replayEndTime);
    r.Get("designerSolutionQuestion", t.designerSolutionQuestion);
    // Written as negated comparisons so that a NaN would fail too. A restoreTimeScale of 1 passes
    // and 0.5 throws; a pulse time of 0 throws.
    if (!(t.restoreTimeScale >= 1) || !(t.hintPulseTime > 0) || !(t.outOfMovesPulseTime > 0))
        throw std::runtime_error(where +
                                 "restoreTimeScale must be at least 1 and the pulse times "
                                 "above 0");
    // Zero is allowed for the three replay times, which just drops that wait, but not for the
    // button size.
    if (!(t.replayLeadTime >= 0) || !(t.replayPromptTime >= 0) || !(t.replayEndTime >= 0) ||
        !(t.solutionButtonSize > 0))
        throw std::runtime_error(where +
                                 "the replay times must not be negative and "
                                 "solutionButtonSize must be above 0");
    return t;
}

}  // namespace Zentrel
