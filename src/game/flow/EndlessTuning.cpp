/*
 * Reads the texts and sizes of endless and daily play from a JSON file over the defaults of a
 * fresh EndlessTuning. A field that is present replaces its default, then the sizes that must be
 * positive are checked together. A failure is thrown with the file's path in front of the reason.
 */
#include "game/flow/EndlessTuning.h"

#include <fstream>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

namespace Zentrel {

EndlessTuning EndlessTuning::Load(const std::filesystem::path& file) {
    EndlessTuning t;
    std::ifstream in(file);
    if (!in) return t;
    const std::string where = file.string() + ": ";
    // Parsing without exceptions turns a syntax error into a discarded value, which is no object
    // and so fails the test below.
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_object()) throw std::runtime_error(where + "not a JSON object");
    try {
        t.captionY = j.value("captionY", t.captionY);
        t.captionFontSize = j.value("captionFontSize", t.captionFontSize);
        for (auto [key, out] : {std::pair{"captionEndless", &t.captionEndless},
                                {"captionDaily", &t.captionDaily},
                                {"selectEndlessLabel", &t.selectEndlessLabel},
                                {"selectEndlessNumber", &t.selectEndlessNumber},
                                {"selectDailyLabel", &t.selectDailyLabel},
                                {"selectDailyNumber", &t.selectDailyNumber}})
            *out = j.value(key, *out);
        t.selectLabelY = j.value("selectLabelY", t.selectLabelY);
        t.selectLabelFontSize = j.value("selectLabelFontSize", t.selectLabelFontSize);
        t.selectNumberFontSize = j.value("selectNumberFontSize", t.selectNumberFontSize);
        t.selectLetterWidth = j.value("selectLetterWidth", t.selectLetterWidth);
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(where + e.what());
    }
    // captionFontSize is an int, so 0.5 in the file is cut to 0 and rejected here.
    if (!(t.captionFontSize > 0) || !(t.selectLabelFontSize > 0) || !(t.selectNumberFontSize > 0) ||
        !(t.selectLetterWidth > 0))
        throw std::runtime_error(where + "the sizes and selectLetterWidth must be above 0");
    return t;
}

}  // namespace Zentrel
