#pragma once

#include <string>
#include <string_view>

namespace Halvek::Utils {

// The maker's logger. It writes only in a development run (a build option or --dev), to
// standard error; a shipped run logs nothing.
class DebugUtils {
public:
    static inline const std::string secondColor = "cyan";
    static inline const std::string errorColor = "red";

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);

    // "<color=cyan" + text + " is Ready!": text carries its own ">Name</color>" part.
    static void LogReady(std::string_view text);
    // "<color=red" + text, for the scene driver's mode lines.
    static void LogMode(std::string_view text);
};

}  // namespace Halvek::Utils
