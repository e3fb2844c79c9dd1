#pragma once

#include <string>
#include <string_view>

namespace Engine {

// The engine's log. It writes only in a development run (a build option or --dev), and always to
// standard error, so that standard output stays free for the headless commands' JSON. Messages
// may carry colour mark-up, "<color=NAME>" ... "</color>": on a terminal it becomes ANSI colour,
// anywhere else it is left out.
class Log {
public:
    enum class Level { Info, Warning, Error };

    static bool IsDevelopment();
    static void SetDevelopment(bool on);
    static void Write(Level level, std::string_view message);
    // A warning the player must see (progress that cannot be kept): written in every run.
    static void Notice(std::string_view message);

    // The message with its mark-up turned into ANSI colour codes (colour) or removed. An unknown
    // colour name keeps the text uncoloured; a tag left open is closed at the end.
    static std::string Render(std::string_view message, bool colour);
};

}  // namespace Engine
