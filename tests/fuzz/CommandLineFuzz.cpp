// The command line, read by CommandLine::Parse. The input is the argument list, one argument per
// line. A list either reads, with every number in its range, and the options written back out read
// again as the same options, or is refused with a message.

#include "app/CommandLine.h"
#include "fuzz/FuzzCheck.h"

using Zentrel::App::CommandLine;

namespace {

// Each newline closes an argument, even an empty one, but text after the last newline counts only
// if there is some: "a\n\nb" gives "a", "" and "b", while "a\n" gives just "a".
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> args;
    std::string arg;
    for (char c : text) {
        if (c == '\n') {
            args.push_back(arg);
            arg.clear();
        } else {
            arg += c;
        }
    }
    if (!arg.empty()) args.push_back(arg);
    return args;
}

// The arguments that give these options.
std::vector<std::string> Write(const CommandLine& cl) {
    std::vector<std::string> args;
    // The bare words go first and in this order; an empty string counts as not given and is
    // skipped.
    if (!cl.command.empty()) args.push_back(cl.command);
    if (!cl.shareAction.empty()) args.push_back(cl.shareAction);
    if (!cl.shareCode.empty()) args.push_back(cl.shareCode);
    auto flag = [&](bool on, const char* name) {
        if (on) args.push_back(name);
    };
    // Only presence is tested, so an option holding an empty string is still written, as its name
    // and an empty argument. The branch must be chosen at compile time, since std::to_string does
    // not take a string; the decay strips the const reference from the type of *v, which would
    // otherwise never equal int.
    auto value = [&](const auto& v, const char* name) {
        if (!v) return;
        args.push_back(name);
        if constexpr (std::is_same_v<std::decay_t<decltype(*v)>, int>)
            args.push_back(std::to_string(*v));
        else
            args.push_back(*v);
    };
    flag(cl.help, "--help");
    flag(cl.version, "--version");
    flag(cl.windowed, "--windowed");
    flag(cl.dev, "--dev");
    flag(cl.trace, "--trace");
    flag(cl.presence, "--presence");
    flag(cl.exhaustive, "--exhaustive");
    value(cl.level, "--level");
    value(cl.levelFile, "--level-file");
    value(cl.pack, "--pack");
    value(cl.dataDir, "--data-dir");
    value(cl.inputs, "--inputs");
    value(cl.out, "--out");
    value(cl.frames, "--frames");
    // A value equal to the default is left out, so the round trip also relies on Parse filling in
    // that default.
    if (cl.fps != CommandLine().fps) {
        args.push_back("--fps");
        args.push_back(std::to_string(cl.fps));
    }
    // One option carries both numbers, so a change to either writes the pair.
    if (cl.width != CommandLine().width || cl.height != CommandLine().height) {
        args.push_back("--size");
        args.push_back(std::to_string(cl.width) + "x" + std::to_string(cl.height));
    }
    return args;
}

// A new option has to be added both here and in Write: left out here, a difference in it goes
// unnoticed. Optionals are equal when both are empty or both hold equal values, so an absent
// option differs from an empty one.
bool Same(const CommandLine& a, const CommandLine& b) {
    return a.command == b.command && a.shareAction == b.shareAction && a.shareCode == b.shareCode &&
           a.help == b.help && a.version == b.version && a.windowed == b.windowed &&
           a.dev == b.dev && a.trace == b.trace && a.presence == b.presence && a.level == b.level &&
           a.levelFile == b.levelFile && a.pack == b.pack && a.dataDir == b.dataDir && a.inputs == b.inputs &&
           a.out == b.out && a.frames == b.frames && a.fps == b.fps &&
           a.exhaustive == b.exhaustive && a.width == b.width && a.height == b.height;
}

// Brackets keep empty arguments and inner spaces visible in a message: "a b" and "" give "[a b]
// []".
std::string Joined(const std::vector<std::string>& args) {
    std::string text;
    for (const auto& a : args) text += (text.empty() ? "" : " ") + ("[" + a + "]");
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> args =
        Split(std::string(reinterpret_cast<const char*>(data), size));
    std::string error;
    const std::optional<CommandLine> cl = CommandLine::Parse(args, error);
    if (!cl) {
        FUZZ_CHECK(!error.empty(), "a refused command line has no message: " + Joined(args));
        return 0;
    }
    // A pack's levels may run past the shipped 90: that bound is checked once the pack is read.
    FUZZ_CHECK(!cl->level || (*cl->level >= 1 && (cl->pack || *cl->level <= 90)),
               "--level out of range");
    FUZZ_CHECK(cl->fps >= 20 && cl->fps <= 240, "--fps out of range");
    FUZZ_CHECK(!cl->frames || *cl->frames >= 1, "--frames out of range");
    FUZZ_CHECK(cl->width >= 16 && cl->width <= 8192 && cl->height >= 16 && cl->height <= 8192,
               "--size out of range");
    // Asking for help or the version lifts only these rules on combinations; the ranges above and
    // the round trip below still hold.
    if (!cl->help && !cl->version) {
        FUZZ_CHECK(!(cl->level && cl->levelFile), "--level and --level-file together");
        FUZZ_CHECK(cl->command != "solve" || cl->level || cl->levelFile, "solve without a level");
        FUZZ_CHECK(cl->command != "screenshot" || cl->out, "screenshot without --out");
    }
    const std::vector<std::string> written = Write(*cl);
    const std::optional<CommandLine> again = CommandLine::Parse(written, error);
    FUZZ_CHECK(again.has_value(),
               "options written back do not read: " + Joined(written) + ": " + error);
    // The options are compared, not the argument lists, because the order of the input and any
    // defaults it spells out are lost in writing. Reading *again is sound because the check before
    // it aborts when there is no value.
    FUZZ_CHECK(Same(*cl, *again),
               "options read back otherwise: " + Joined(args) + " -> " + Joined(written));
    return 0;
}
