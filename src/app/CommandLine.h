#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Zentrel::App {

// The parsed command line of every mode. Parse answers an error text for an unknown flag or a
// bad value; the caller prints it and exits with status 2.
struct CommandLine {
    // "" (the window), "play", "solve", "screenshot", "check-levels", "share", "pack", "generate"
    std::string command;
    // share: "encode" or "decode", and the code that decode reads.
    std::string shareAction;
    std::string shareCode;
    // pack: "check" or "make"; check's pack file, or make's level files in their order.
    std::string packAction;
    std::vector<std::string> packFiles;
    std::optional<std::string> title, author;
    // The window and play: a level pack to play (play: its level --level N).
    std::optional<std::string> pack;
    bool help = false;
    bool version = false;
    bool windowed = false;
    bool softwareRenderer = false;  // --renderer software: the window draws on the CPU
    bool dev = false;
    bool trace = false;
    bool presence = false;  // play: show the status in the desktop chat client
    std::optional<int> level;
    std::optional<std::string> levelFile;
    std::optional<std::string> dataDir;
    std::optional<std::string> inputs;
    std::optional<std::string> out;
    std::optional<int> frames;
    int fps = 60;  // the headless loop's frames per second
    bool exhaustive = false;
    bool sample = false;  // check-levels --exhaustive on a fixed sample
    // "game" or "edit": play and screenshot start in the editor with "edit"; the window's --edit
    // does the same, on editFile when given.
    std::string mode = "game";
    bool edit = false;
    std::optional<std::string> editFile;
    // The player's options for this run (see PlayerOptions); unset ones keep the saved values.
    std::optional<std::string> palette;
    bool reducedMotion = false;
    std::optional<float> uiScale;
    int width = 1920;
    int height = 1080;
    // generate: the band, the first seed and how many levels; play: a generated level, by its
    // seed (--endless) or its day (--daily, "YYYY-MM-DD").
    std::optional<std::string> difficulty;
    std::optional<std::uint64_t> seed;
    int count = 1;
    std::optional<std::uint64_t> endless;
    std::optional<std::string> daily;
    // check-levels: a folder of generated level files to check instead of the shipped set.
    std::optional<std::string> generated;

    static std::optional<CommandLine> Parse(const std::vector<std::string>& args,
                                            std::string& error);
    static std::string Usage();
    // Hands --palette, --reduced-motion and --ui-scale to the game's options for this run.
    void ApplyPlayerOptions() const;
};

}  // namespace Zentrel::App
