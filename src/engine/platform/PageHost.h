#pragma once

#include <functional>
#include <optional>
#include <string>

namespace Engine {

// What the page around the game gives and sees when it runs in a browser: the frame loop at the
// browser's pace, the level link the page was opened with, a line of text beside the game, and
// the page's hook (window.zentrel) that reads the game's state. On the desktop there is no page:
// frames run back to back, there is no link, and the rest answers nothing.
class PageHost {
public:
    // A level in the page's address: index.html#CODE plays it, #edit:CODE opens it in the editor.
    struct LevelLink {
        std::string code;
        bool edit = false;
    };

    // Calls frame() once a frame until it answers false. In a browser it returns at once and the
    // frames run from the browser's loop: what the frames use must outlive this call.
    static void RunFrames(std::function<bool()> frame);
    // The link of the page's address, none when it holds none.
    static std::optional<LevelLink> Link();
    // Reads a link as it stands after the '#' (the page's part, exposed for the tests).
    static std::optional<LevelLink> ParseLink(const std::string& fragment);
    // A line the page shows beside the game, for what the player must know before the game
    // can tell it (a link whose code is damaged).
    static void Say(const std::string& text);
    // The game has put text on its clipboard (a level's code): the page passes it on to the
    // browser's clipboard, which the game cannot reach, and offers the level's link beside it.
    static void OfferCopied(const std::string& text);
    // The hook's readers: state() gives the game's state as JSON, ready whether the board takes
    // input.
    static void SetStateReader(std::function<std::string()> state);
    static void SetReadyReader(std::function<bool()> ready);
    // Before the sound device opens at `rate`: a page plays through the browser's audio, which
    // is then made at that rate, so that the browser resamples the mix on its own audio thread
    // instead of the game resampling every clip on the page's (a minute of music takes a tenth
    // of a second). Nothing on the desktop.
    static void PrepareSound(int rate);
    // Whether a page is there at all.
    static bool InBrowser();
};

}  // namespace Engine
