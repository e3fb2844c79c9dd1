#pragma once

#include <filesystem>
#include <string>

#include "engine/core/Rgba.h"
#include "engine/core/Vec2.h"

namespace Zentrel {

// The design-time values of the editor's own levels, share codes and verdict
// (assets/sandbox/share.json): the verdict's and the message line's
// place, look and texts, and the "My levels" panel. In the texts, {n} stands for a number of
// moves, {s} for seconds, {code} for a share code, {why} for a reason and {name} for a level's
// name.
struct ShareTuning {
    struct Verdict {
        float y = -4.55f;  // world units, under the board
        int fontSize = 30;
        Engine::Rgba color{1, 1, 1, 1};
        Engine::Rgba unsolvableColor{1, 0.5f, 0.5f, 1};
        float timeLimit = 5;          // seconds of the search before it is given up
        float checkingDelay = 0.25f;  // a search this short shows no "checking" line
        std::string solvable = "Solvable in {n} moves";
        std::string solvableOne = "Solvable in 1 move";
        std::string unsolvable = "No solution within {n} moves";
        std::string unsolvableOne = "No solution within 1 move";
        std::string checking;
        std::string tooLong;
        std::string notReady;
    } verdict;

    struct Message {
        float y = -5.1f;
        int fontSize = 24;
        Engine::Rgba color{1, 1, 1, 1};
        Engine::Rgba errorColor{1, 0.5f, 0.5f, 1};
        float showTime = 4;
        std::string copied, cannotCopy, copyRefused, pasted, emptyClipboard, cannotPaste, opened,
            deleted;
        // A kept level whose file is damaged: {name} is the file, {why} what is wrong.
        std::string cannotOpen;
    } message;

    struct Panel {
        Engine::Vec2 size{720, 520};
        // From the panel's top edge down to the title's and the first row's centre, and from
        // the bottom edge up to the foot's buttons.
        float titleInset = 50;
        float firstRowInset = 125;
        float footInset = 50;
        std::string title = "My levels";
        int titleFontSize = 40;
        std::string empty;
        int rowCount = 4;
        float rowHeight = 78;
        float rowWidth = 680;
        // Room kept between the page and the screen's edges when it must shrink to fit.
        float screenMargin = 24;
        int nameFontSize = 26;
        Engine::Vec2 buttonSize{112, 64};
        int buttonFontSize = 22;
        std::string open, play, remove, confirmDelete, close, older, newer;
        Engine::Rgba textColor{1, 1, 1, 1};
        Engine::Rgba dimColor{0.7f, 0.7f, 0.8f, 1};
        Engine::Rgba dangerColor{1, 0.3f, 0.3f, 1};
        // The picture of each row's board, at the row's left end before its name.
        Engine::Vec2 thumbnailSize{112, 56};
        float thumbnailGap = 14;
        Engine::Rgba thumbnailBacking{0, 0, 0, 1};
        Engine::Rgba thumbnailTile{1, 1, 1, 1};
        std::string rightCharacterIcon = "character_round";
        Engine::Rgba rightCharacterColor{0.4f, 0.8f, 0.95f, 1};
    } panel;

    // Throws std::runtime_error naming the file and the field when a value is malformed; a
    // missing field keeps its default.
    static ShareTuning Load(const std::filesystem::path& file,
                            const std::filesystem::path& paletteFile);
    // The shipped values of an asset folder, read once per process.
    static const ShareTuning& Shipped(const std::filesystem::path& assetDir);

    // text with every "{key}" replaced by value.
    static std::string Fill(std::string text, const std::string& key, const std::string& value);
};

}  // namespace Zentrel
