#pragma once

#include <filesystem>
#include <string>

namespace Zentrel {

// The design-time values of endless and daily play (assets/tuning/endless.json): the line under
// the board that names the generated level, and what the level select shows in place of a level
// number. The texts are patterns filled by EndlessPlay::Fill ({difficulty}, {seed}, {day},
// {dayOfMonth}); they are in the asset only (empty without it).
struct EndlessTuning {
    // The line under the board: its height, its size, and its text in endless play and on the
    // day's level.
    float captionY = -4.55f;
    int captionFontSize = 22;
    std::string captionEndless, captionDaily;
    // The level select: a small word over the number and the number itself, in endless play and
    // on the day's level.
    std::string selectEndlessLabel, selectEndlessNumber;
    std::string selectDailyLabel, selectDailyNumber;
    // The word's height over the number's middle and its size, in canvas units; the number's
    // size under a word, smaller for a number too wide for its slot (letterWidth: the width of
    // one of its characters, in ems).
    float selectLabelY = 36;
    float selectLabelFontSize = 18;
    float selectNumberFontSize = 48;
    float selectLetterWidth = 0.6f;

    // Throws std::runtime_error naming the file and the field when a value is malformed; a
    // missing file or field keeps its default.
    static EndlessTuning Load(const std::filesystem::path& file);
};

}  // namespace Zentrel
