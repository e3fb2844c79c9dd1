/*
 * Passes messages to the engine log at three levels. The two tagged forms first check for a
 * development run, which spares building the string, and then go out at Info level.
 */
#include "game/utils/DebugUtils.h"

#include "engine/core/Log.h"

namespace Halvek::Utils {

void DebugUtils::Log(std::string_view message) {
    Engine::Log::Write(Engine::Log::Level::Info, message);
}

void DebugUtils::LogWarning(std::string_view message) {
    Engine::Log::Write(Engine::Log::Level::Warning, message);
}

void DebugUtils::LogError(std::string_view message) {
    Engine::Log::Write(Engine::Log::Level::Error, message);
}

void DebugUtils::LogReady(std::string_view text) {
    if (!Engine::Log::IsDevelopment()) return;
    // The text ">Board</color>" closes the tag, giving "<color=cyan>Board</color> is Ready!".
    Log("<color=" + secondColor + std::string(text) + " is Ready!");
}

void DebugUtils::LogMode(std::string_view text) {
    if (!Engine::Log::IsDevelopment()) return;
    Log("<color=" + errorColor + std::string(text));
}

}  // namespace Halvek::Utils
