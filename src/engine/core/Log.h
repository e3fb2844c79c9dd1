#pragma once

#include <string_view>

namespace Engine {

// The engine's log. It writes only in a development run (a build option or --dev), and always to
// standard error, so that standard output stays free for the headless commands' JSON.
class Log {
public:
    enum class Level { Info, Warning, Error };

    static bool IsDevelopment();
    static void SetDevelopment(bool on);
    static void Write(Level level, std::string_view message);
};

}  // namespace Engine
