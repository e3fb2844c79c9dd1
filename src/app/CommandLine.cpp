/*
 * Turns the words of the command line into a CommandLine, or into one error sentence and no value,
 * and holds the usage text. Parse works from left to right: an optional command, the words that
 * share and pack put first, then the flags, each tested against what that command takes. Rules
 * between flags come last, when all of them are known, so the order of the flags does not matter
 * to them. The loop and the value helper share one index, and each step leaves it on the last word
 * it used. ApplyPlayerOptions later hands the player's options of a parsed line to the game.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <set>

#include "app/LevelGenerator.h"
#include "engine/core/FloatText.h"
#include "game/board/LevelPack.h"
#include "game/flow/GameContent.h"
#include "game/state/PlayerOptions.h"

namespace Zentrel::App {

namespace {

// True only when the whole text is a number that fits an int: "12x" stops early, an empty text has
// no digits, and 99999999999 is out of range. from_chars takes no leading space or plus sign.
// After a failure value may already have changed, as "12x" leaves 12 in it, so callers must test
// the result first.
bool ParseInt(const std::string& text, int& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

// The palette is kept as text until here; one that was not given goes on as nullopt. Parse has
// already refused names other than default and colourblind.
void CommandLine::ApplyPlayerOptions() const {
    PlayerOptions::Override(palette ? PlayerOptions::ParsePalette(*palette) : std::nullopt,
                            reducedMotion, uiScale);
}

// Kept by hand: nothing ties this text to the flags and ranges that Parse accepts, so a new flag
// or a changed limit must be written in both places.
std::string CommandLine::Usage() {
    return "Usage:\n"
           "  zentrel [--windowed] [--level N] [--data-dir DIR] [--dev] [--frames N] [--edit "
           "[FILE]]\n"
           "          [--renderer gpu|software] [--pack FILE] [OPTIONS]\n"
           "  zentrel play [--level N | --level-file FILE | --pack FILE [--level N]] [--mode "
           "game|edit] [--data-dir DIR] "
           "[--inputs TOKENS] [--trace] [--fps N] [--presence] [OPTIONS]\n"
           "          [--endless SEED [--difficulty easy|medium|hard] | --daily YYYY-MM-DD]\n"
           "  zentrel solve (--level N | --level-file FILE)\n"
           "  zentrel screenshot [--level N | --level-file FILE] [--mode game|edit] [--size WxH] "
           "[--data-dir DIR] [--inputs TOKENS] [OPTIONS] --out FILE.png\n"
           "  zentrel check-levels [--exhaustive [--sample]] [--level N] [--generated DIR]\n"
           "  zentrel generate --difficulty easy|medium|hard [--seed N] [--count K] [--out DIR]\n"
           "  zentrel share encode (--level N | --level-file FILE)\n"
           "  zentrel share decode CODE --out FILE\n"
           "  zentrel pack check FILE\n"
           "  zentrel pack make --title T --author A LEVEL... --out FILE\n"
           "  zentrel --help | --version\n"
           "\n"
           "OPTIONS: --palette default|colourblind, --reduced-motion (shorter cascades, no\n"
           "squash), --ui-scale S (text and buttons S times larger, 1 to 2); for\n"
           "this run only, over the saved choices (Palette, ReducedMotion, UIScale).\n"
           "\n"
           "Play TOKENS, separated by commas or spaces: up down left right (or U D L R), undo,\n"
           "restart, wait:S (S seconds of game time), menu (Escape), submit (Enter),\n"
           "click:NAME and hold:NAME:S (a pointer press on an on-screen button, released at once\n"
           "or after S seconds; NAME: menu, undo, restart, previous, next, redo, hint, replay\n"
           "(the level select's best solution), grid, endless, daily, sandbox, playpause, clean,\n"
           "page:0, page:1,\n"
           "entry:KIND, settings, setting:palette, setting:motion, setting:scale, rebind:ACTION\n"
           "with ACTION up, down, left, right, undo, restart, redo, hint or menu, rebind:reset,\n"
           "scroll:up, scroll:down), sandbox (the main menu's editor toggle, opening the menu\n"
           "when needed), redo (Y: the last undone turn again), hint (H: waits for the next move\n"
           "of a shortest solution), key:NAME (any key by its control name: t, digit1, space,\n"
           "upArrow...), pad:NAME (a pad control: buttonSouth, leftTrigger, dpad/up...).\n"
           "In the editor (--mode edit, or after sandbox): pick:KIND (Character, WallDefault,\n"
           "WallCorner, WallPipe, WallInteractable, WallInteractableTrigger, Diamond, ExtraMove,\n"
           "Portal, Jumper, Triangle, ModeChanger), cell:X:Y (X 0-15, Y 0-7), brush, eraser,\n"
           "release, playpause (Tab), clean:S (R held S seconds), minus (K), plus (L),\n"
           "paste:CODE (the code put on the clipboard and pasted); click: names of its side\n"
           "buttons mylevels, copycode, pastecode and of the My levels page open1-4, play1-4,\n"
           "delete1-4, levelsclose, levelsolder, levelsnewer.\n"
           "share encode prints a level's share code; share decode writes a code's level file\n"
           "(a damaged code writes nothing and exits with status 2).\n"
           "With --presence, play runs in real time and shows its status in the desktop chat\n"
           "client, as the window does.\n";
}

// args starts with the first word after the program's name. Each refusal sets error and returns
// nullopt; on success error is left as it was. A flag given twice keeps its last value, so --level
// 3 --level 5 means 5, while pack files add up.
std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args,
                                              std::string& error) {
    CommandLine cl;
    size_t i = 0;
    static const std::set<std::string> commands{"play",  "solve", "screenshot", "check-levels",
                                                "share", "pack",  "generate"};
    // A command counts only as the first word. Without one the command stays empty and the
    // window's flags apply, so in "--level 3 solve" the last word is refused as an unexpected
    // argument.
    if (!args.empty() && commands.count(args[0])) cl.command = args[i++];
    if (cl.command == "share") {
        // The share command's own words come first: what to do, and for decode the code.
        if (i < args.size() && (args[i] == "encode" || args[i] == "decode")) {
            cl.shareAction = args[i++];
            // The code may start with a single dash, but a word with two is left for the flag
            // loop. A code left out stays empty here and is reported by the check near the end.
            if (cl.shareAction == "decode" && i < args.size() && args[i].rfind("--", 0) != 0)
                cl.shareCode = args[i++];
        } else if (i >= args.size() || (args[i] != "--help" && args[i] != "--version")) {
            // "share --help" and "share --version" pass without an action, so that the loop below
            // can handle them; any other word, or none, is refused.
            error = "share needs encode or decode";
            return std::nullopt;
        }
    }
    if (cl.command == "pack") {
        if (i < args.size() && (args[i] == "check" || args[i] == "make")) {
            // The action decides which flags allowed() lets through, so it has to be read before
            // the loop starts.
            cl.packAction = args[i++];
        } else if (i >= args.size() || (args[i] != "--help" && args[i] != "--version")) {
            error = "pack needs check or make";
            return std::nullopt;
        }
    }
    // Takes the word after the flag and leaves i on it, so the loop's own step moves past it. The
    // word is taken even when it starts with a dash: "--level -3" is refused for its range, not
    // for a missing value.
    auto value = [&](const std::string& flag, std::string& out) {
        if (i + 1 >= args.size()) {
            error = flag + " needs a value";
            return false;
        }
        out = args[++i];
        return true;
    };
    // Which flags each mode takes.
    const std::string& c = cl.command;
    // Asked before a flag is interpreted, so the chain below can assume that the flag belongs to
    // the command. Flags of no command's own list, such as --dev, pass everywhere.
    auto allowed = [&](const std::string& flag) {
        static const std::set<std::string> common{"--help", "--version", "--dev"};
        if (common.count(flag)) return true;
        // The player's options, wherever the game is drawn.
        static const std::set<std::string> options{"--palette", "--reduced-motion", "--ui-scale"};
        if (options.count(flag) && (c.empty() || c == "play" || c == "screenshot")) return true;
        if (c.empty())
            return flag == "--windowed" || flag == "--level" || flag == "--data-dir" ||
                   flag == "--frames" || flag == "--renderer" || flag == "--edit" ||
                   flag == "--pack";
        if (c == "play")
            return flag == "--level" || flag == "--level-file" || flag == "--data-dir" ||
                   flag == "--inputs" || flag == "--trace" || flag == "--fps" ||
                   flag == "--presence" || flag == "--mode" || flag == "--pack" ||
                   flag == "--endless" || flag == "--daily" || flag == "--difficulty";
        // Its files are words of their own: a pack to check, or levels to make one of.
        if (c == "pack")
            return cl.packAction == "make" ? flag == "--title" || flag == "--author" ||
                                                 flag == "--out" || flag.rfind("-", 0) != 0
                                           : flag.rfind("-", 0) != 0;
        if (c == "check-levels")
            return flag == "--exhaustive" || flag == "--level" || flag == "--sample" ||
                   flag == "--generated";
        if (c == "generate")
            return flag == "--difficulty" || flag == "--seed" || flag == "--count" ||
                   flag == "--out";
        if (c == "solve") return flag == "--level" || flag == "--level-file";
        if (c == "share")
            return cl.shareAction == "encode" ? flag == "--level" || flag == "--level-file"
                                              : flag == "--out";
        if (c == "screenshot")
            return flag == "--level" || flag == "--level-file" || flag == "--size" ||
                   flag == "--data-dir" || flag == "--out" || flag == "--inputs" ||
                   flag == "--mode";
        // Every word in commands has a branch above. One added there without a branch here would
        // take nothing but the common flags.
        return false;
    };
    // Goes on from where the command's own words ended.
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Bare words are files for pack alone. They must be picked out before the chain below,
        // whose last branch would treat them as flags and ask for a value.
        if (c == "pack" && a.rfind("-", 0) != 0 && allowed(a)) {
            cl.packFiles.push_back(a);
            continue;
        }
        if (!allowed(a)) {
            // The wording depends on the leading dash: "unknown option --fps for solve", but
            // "unexpected argument foo" when there is no command.
            error = (a.rfind("-", 0) == 0 ? "unknown option " : "unexpected argument ") + a +
                    (c.empty() ? "" : " for " + c);
            return std::nullopt;
        }
        std::string v;
        if (a == "--help") {
            // Parsing goes on after this flag, so an unknown option elsewhere on the line is still
            // an error.
            cl.help = true;
        } else if (a == "--version") {
            cl.version = true;
        } else if (a == "--dev") {
            cl.dev = true;
        } else if (a == "--windowed") {
            cl.windowed = true;
        } else if (a == "--edit") {
            // The one flag whose value may be left out. Without a file, edit is set and editFile
            // stays empty.
            cl.edit = true;
            // An optional level file follows, unless the next word is another option.
            if (i + 1 < args.size() && args[i + 1].rfind("-", 0) != 0) cl.editFile = args[++i];
        } else if (a == "--mode") {
            if (!value(a, v)) return std::nullopt;
            if (v != "game" && v != "edit") {
                error = "--mode must be game or edit, not " + v;
                return std::nullopt;
            }
            cl.mode = v;
        } else if (a == "--trace") {
            cl.trace = true;
        } else if (a == "--presence") {
            cl.presence = true;
        } else if (a == "--level") {
            int n = 0;
            if (!value(a, v)) return std::nullopt;
            // A pack's levels may run past the shipped 90; checked once the pack is known.
            if (!ParseInt(v, n) || n < 1 || n > static_cast<int>(LevelPack::kMaxLevels)) {
                error = "--level must be a level number from 1 to " +
                        std::to_string(GameContent::kLevelCount) + ", not " + v;
                return std::nullopt;
            }
            cl.level = n;
        } else if (a == "--fps") {
            int n = 0;
            if (!value(a, v)) return std::nullopt;
            // Both ends are allowed: 20 and 240 pass, 19 and 241 do not.
            if (!ParseInt(v, n) || n < 20 || n > 240) {
                error =
                    "--fps must be a whole number of frames per second from 20 to 240, not " + v;
                return std::nullopt;
            }
            cl.fps = n;
        } else if (a == "--palette") {
            if (!value(a, v)) return std::nullopt;
            if (v != "default" && v != "colourblind") {
                error = "--palette must be default or colourblind, not " + v;
                return std::nullopt;
            }
            cl.palette = v;
        } else if (a == "--reduced-motion") {
            cl.reducedMotion = true;
        } else if (a == "--ui-scale") {
            if (!value(a, v)) return std::nullopt;
            float s = 0;
            auto [end, ec] = Engine::FloatText::Parse(v.data(), v.data() + v.size(), s);
            // The range is written as a negated "inside" test so that NaN, which fails every
            // comparison, is refused too. Comparing end with the text's end refuses "1.5x".
            if (ec != std::errc() || end != v.data() + v.size() || !(s >= 1 && s <= 2)) {
                error = "--ui-scale must be a number from 1 to 2, not " + v;
                return std::nullopt;
            }
            cl.uiScale = s;
        } else if (a == "--difficulty") {
            if (!value(a, v)) return std::nullopt;
            // ParseBand is used here as a test; the text itself is stored and has to be parsed
            // again where the band is needed.
            if (!LevelGenerator::ParseBand(v)) {
                error = "--difficulty must be easy, medium or hard, not " + v;
                return std::nullopt;
            }
            cl.difficulty = v;
        } else if (a == "--seed" || a == "--endless") {
            if (!value(a, v)) return std::nullopt;
            // One branch serves both flags, which share the same format and message. They do not
            // meet on one line: --seed belongs to generate and --endless to play.
            const auto seed = LevelGenerator::ParseSeed(v);
            if (!seed) {
                error =
                    a + " must be a seed, a whole number from 0 to 18446744073709551615, not " + v;
                return std::nullopt;
            }
            (a == "--seed" ? cl.seed : cl.endless) = *seed;
        } else if (a == "--daily") {
            if (!value(a, v)) return std::nullopt;
            // The seed worked out from the date is dropped; what is kept is the date's text, now
            // known to be one that DaySeed accepts.
            if (!LevelGenerator::DaySeed(v)) {
                error = "--daily must be a date YYYY-MM-DD, not " + v;
                return std::nullopt;
            }
            cl.daily = v;
        } else if (a == "--count") {
            int n = 0;
            if (!value(a, v)) return std::nullopt;
            if (!ParseInt(v, n) || n < 1 || n > 100000) {
                error = "--count must be a whole number from 1 to 100000, not " + v;
                return std::nullopt;
            }
            cl.count = n;
        } else if (a == "--exhaustive") {
            cl.exhaustive = true;
        } else if (a == "--sample") {
            cl.sample = true;
        } else if (a == "--frames") {
            int n = 0;
            if (!value(a, v)) return std::nullopt;
            // There is no upper limit besides the int itself, as a larger number already fails in
            // ParseInt.
            if (!ParseInt(v, n) || n < 1) {
                error = "--frames must be a positive number, not " + v;
                return std::nullopt;
            }
            cl.frames = n;
        } else if (a == "--renderer") {
            if (!value(a, v)) return std::nullopt;
            if (v != "gpu" && v != "software") {
                error = "--renderer must be gpu or software, not " + v;
                return std::nullopt;
            }
            // Naming gpu stores false rather than leaving the field alone, so a later "--renderer
            // gpu" undoes an earlier software.
            cl.softwareRenderer = v == "software";
        } else if (a == "--size") {
            if (!value(a, v)) return std::nullopt;
            // Splits at the first small x: "1280x720" gives 1280 and 720, while "640x480x2" fails
            // because "480x2" is no whole number. The test for npos must come first, since npos +
            // 1 wraps to 0 and the second substr would take the whole text.
            auto x = v.find('x');
            int w = 0, h = 0;
            if (x == std::string::npos || !ParseInt(v.substr(0, x), w) ||
                !ParseInt(v.substr(x + 1), h) || w < 16 || h < 16 || w > 8192 || h > 8192) {
                error = "--size must be WIDTHxHEIGHT, each 16 to 8192, not " + v;
                return std::nullopt;
            }
            cl.width = w;
            cl.height = h;
        } else {
            // The flags whose value is stored as plain text, with no check of its content. A flag
            // let through by allowed() but named neither above nor here would swallow its value
            // without a trace, so each new one needs a line.
            if (!value(a, v)) return std::nullopt;
            if (a == "--level-file") cl.levelFile = v;
            if (a == "--data-dir") cl.dataDir = v;
            if (a == "--inputs") cl.inputs = v;
            if (a == "--out") cl.out = v;
            if (a == "--pack") cl.pack = v;
            if (a == "--title") cl.title = v;
            if (a == "--author") cl.author = v;
            if (a == "--generated") cl.generated = v;
        }
    }
    // A level number is refused as it is read, --help or not; past 90 only a pack has it.
    if (cl.level && *cl.level > GameContent::kLevelCount && !cl.pack) {
        // The second half of the check on --level. A number just past the shipped count gets
        // through the loop where kMaxLevels allows it, because --pack may still follow; by now it
        // is known whether one did, and the answer is the same in either order.
        error = "--level must be a level number from 1 to " +
                std::to_string(GameContent::kLevelCount) + ", not " + std::to_string(*cl.level);
        return std::nullopt;
    }
    // Leaves before the rules on combinations, so "solve --help" works without naming a level.
    if (cl.help || cl.version) return cl;
    if (cl.pack && cl.levelFile) {
        error = "--pack and --level-file cannot be used together";
        return std::nullopt;
    }
    // The loop collects any number of files, and the count is settled here: none or two are
    // refused for check, while make needs at least one.
    if (c == "pack" && cl.packAction == "check" && cl.packFiles.size() != 1) {
        error = "pack check needs one pack FILE";
        return std::nullopt;
    }
    if (c == "pack" && cl.packAction == "make" &&
        (!cl.title || !cl.author || !cl.out || cl.packFiles.empty())) {
        error = "pack make needs --title T, --author A, at least one LEVEL file and --out F";
        return std::nullopt;
    }
    if (cl.level && cl.levelFile) {
        error = "--level and --level-file cannot be used together";
        return std::nullopt;
    }
    // The rule before this one refused both together and this one refuses neither, so a solve that
    // gets through has exactly one source for its level.
    if (c == "solve" && !cl.level && !cl.levelFile) {
        error = "solve needs --level N or --level-file FILE";
        return std::nullopt;
    }
    if (c == "share" && cl.shareAction == "encode" && !cl.level && !cl.levelFile) {
        error = "share encode needs --level N or --level-file FILE";
        return std::nullopt;
    }
    // The empty code is the one skipped at the start, as in "share decode --out F".
    if (c == "share" && cl.shareAction == "decode" && (cl.shareCode.empty() || !cl.out)) {
        error = "share decode needs a CODE and --out FILE";
        return std::nullopt;
    }
    if (c == "generate" && !cl.difficulty) {
        error = "generate needs --difficulty easy, medium or hard";
        return std::nullopt;
    }
    // A seed or a date picks the level by itself, so it excludes every other source and the two
    // exclude each other. --pack with --level stays allowed when neither is given, as the number
    // then picks a level of the pack.
    if (c == "play" && (cl.endless || cl.daily) &&
        (cl.level || cl.levelFile || cl.pack || (cl.endless && cl.daily))) {
        error = "--endless, --daily, --level, --level-file and --pack cannot be used together";
        return std::nullopt;
    }
    if (c == "screenshot" && !cl.out) {
        error = "screenshot needs --out FILE.png";
        return std::nullopt;
    }
    return cl;
}

}  // namespace Zentrel::App
