#include "game/services/AidsTuning.h"

#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/Palette.h"

namespace Zentrel {

AidsTuning AidsTuning::Load(const std::filesystem::path& file, const Engine::Palette& palette) {
    AidsTuning t;
    std::ifstream in(file);
    if (!in) return t;
    const std::string where = file.string() + ": ";
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_object()) throw std::runtime_error(where + "not a JSON object");
    try {
        auto colour = [&](const char* key, Engine::Rgba& out) {
            if (!j.contains(key)) return;
            auto c = j[key].is_string() ? palette.Parse(j[key].get<std::string>()) : std::nullopt;
            if (!c) throw std::runtime_error(std::string(key) + " must be a colour");
            out = *c;
        };
        auto point = [&](const char* key, Engine::Vec2& out) {
            if (!j.contains(key)) return;
            auto v = j[key].get<std::vector<float>>();
            if (v.size() != 2) throw std::runtime_error(std::string(key) + " must be [x, y]");
            out = {v[0], v[1]};
        };
        t.restoreTimeScale = j.value("restoreTimeScale", t.restoreTimeScale);
        point("redoButtonPosition", t.redoButtonPosition);
        point("hintButtonPosition", t.hintButtonPosition);
        t.hintArrowDistance = j.value("hintArrowDistance", t.hintArrowDistance);
        t.hintArrowScale = j.value("hintArrowScale", t.hintArrowScale);
        colour("hintArrowColorLeft", t.hintArrowColorLeft);
        colour("hintArrowColorRight", t.hintArrowColorRight);
        t.hintPulseTime = j.value("hintPulseTime", t.hintPulseTime);
        t.hintMessageY = j.value("hintMessageY", t.hintMessageY);
        t.hintMessageFontSize = j.value("hintMessageFontSize", t.hintMessageFontSize);
        colour("hintMessageColor", t.hintMessageColor);
        t.outOfMovesPulseTime = j.value("outOfMovesPulseTime", t.outOfMovesPulseTime);
        for (auto [key, out] : {std::pair{"outOfMovesText", &t.outOfMovesText},
                                {"outOfMovesKeysText", &t.outOfMovesKeysText},
                                {"playTestSolvedText", &t.playTestSolvedText},
                                {"playTestSolvedOneText", &t.playTestSolvedOneText},
                                {"playTestBackKeysText", &t.playTestBackKeysText},
                                {"playTestBackText", &t.playTestBackText},
                                {"notReadyText", &t.notReadyText}})
            *out = j.value(key, *out);
        t.recordLineY = j.value("recordLineY", t.recordLineY);
        point("recordLineSize", t.recordLineSize);
        t.recordLineFontSize = j.value("recordLineFontSize", t.recordLineFontSize);
        colour("recordLineColor", t.recordLineColor);
        colour("recordBestColor", t.recordBestColor);
        t.solutionButtonSize = j.value("solutionButtonSize", t.solutionButtonSize);
        t.solutionButtonGap = j.value("solutionButtonGap", t.solutionButtonGap);
        t.replayLeadTime = j.value("replayLeadTime", t.replayLeadTime);
        t.replayPromptTime = j.value("replayPromptTime", t.replayPromptTime);
        t.replayEndTime = j.value("replayEndTime", t.replayEndTime);
        t.designerSolutionQuestion =
            j.value("designerSolutionQuestion", t.designerSolutionQuestion);
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(where + e.what());
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(where + e.what());
    }
    if (!(t.restoreTimeScale >= 1) || !(t.hintPulseTime > 0) || !(t.outOfMovesPulseTime > 0))
        throw std::runtime_error(where +
                                 "restoreTimeScale must be at least 1 and the pulse times "
                                 "above 0");
    if (!(t.replayLeadTime >= 0) || !(t.replayPromptTime >= 0) || !(t.replayEndTime >= 0) ||
        !(t.solutionButtonSize > 0))
        throw std::runtime_error(where +
                                 "the replay times must not be negative and "
                                 "solutionButtonSize must be above 0");
    return t;
}

}  // namespace Zentrel
