/*
 * Writes messages to standard error, with their colour mark-up turned into ANSI codes or stripped.
 * Write drops messages outside development and Notice does not; both go through Emit, which uses
 * colour only when standard error is a terminal. Render does the conversion in one pass from left
 * to right.
 */
#include "engine/core/Log.h"

#include <unistd.h>

#include <cstdio>

namespace Engine {

namespace {

bool gDevelopment = ZENTREL_DEV_DEFAULT;

constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";
constexpr std::string_view kReset = "\x1b[0m";

// The ANSI foreground code of a mark-up colour name; empty for a name it does not know.
std::string_view AnsiColour(std::string_view name) {
    struct Entry {
        std::string_view name;
        std::string_view code;
    };
    static constexpr Entry kColours[] = {
        {"black", "\x1b[30m"},  {"red", "\x1b[31m"},    {"green", "\x1b[32m"},
        {"yellow", "\x1b[33m"}, {"blue", "\x1b[34m"},   {"magenta", "\x1b[35m"},
        {"cyan", "\x1b[36m"},   {"white", "\x1b[37m"},  {"grey", "\x1b[90m"},
        {"gray", "\x1b[90m"},   {"orange", "\x1b[33m"},
    };
    // The match is exact and case-sensitive, so "Red" is unknown.
    for (const Entry& e : kColours) {
        if (e.name == name) return e.code;
    }
    return {};
}

void Emit(std::string_view prefix, std::string_view message) {
    const std::string text = Log::Render(message, isatty(STDERR_FILENO) == 1);
    // The prefix is a view, so its length is passed explicitly; the message is an argument, so
    // percent signs in it print as they are.
    std::fprintf(stderr, "%.*s%s\n", static_cast<int>(prefix.size()), prefix.data(), text.c_str());
}

}  // namespace

bool Log::IsDevelopment() {
    return gDevelopment;
}

void Log::SetDevelopment(bool on) {
    gDevelopment = on;
}

void Log::Write(Level level, std::string_view message) {
    if (!gDevelopment) return;
    Emit(level == Level::Error ? "error: " : level == Level::Warning ? "warning: " : "", message);
}

void Log::Notice(std::string_view message) {
    Emit("warning: ", message);
}

std::string Log::Render(std::string_view message, bool colour) {
    std::string out;
    out.reserve(message.size());
    int open = 0;
    std::size_t i = 0;
    while (i < message.size()) {
        const std::string_view rest = message.substr(i);
        if (rest.substr(0, kOpen.size()) == kOpen) {
            const std::size_t end = rest.find('>');
            // An opening tag without its '>' is kept as ordinary text.
            if (end != std::string_view::npos) {
                std::string_view name = rest.substr(kOpen.size(), end - kOpen.size());
                // The name may be quoted: "red" and red give the same code.
                if (!name.empty() && (name.front() == '"' || name.front() == '\'')) {
                    name.remove_prefix(1);
                    if (!name.empty() && (name.back() == '"' || name.back() == '\''))
                        name.remove_suffix(1);
                }
                if (colour) {
                    const std::string_view code = AnsiColour(name);
                    // An unknown name resets, so its text does not take on the colour of an
                    // enclosing tag.
                    out += code.empty() ? kReset : code;
                }
                ++open;
                // For the name red, '>' is at index 10 and the scan moves on by 11.
                i += end + 1;
                continue;
            }
        }
        if (rest.substr(0, kClose.size()) == kClose) {
            if (colour) out += kReset;
            // A stray closing tag must not push the count below zero, or a later unclosed tag
            // would be missed at the end.
            if (open > 0) --open;
            i += kClose.size();
            continue;
        }
        out += message[i++];
    }
    // One reset ends any number of open tags and keeps the colour out of later terminal output.
    if (colour && open > 0) out += kReset;
    return out;
}

}  // namespace Engine
