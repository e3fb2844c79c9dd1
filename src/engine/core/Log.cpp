#include "engine/core/Log.h"

#include <cstdio>

namespace Engine {

namespace {
bool gDevelopment = ZENTREL_DEV_DEFAULT;
}

bool Log::IsDevelopment() { return gDevelopment; }

void Log::SetDevelopment(bool on) { gDevelopment = on; }

void Log::Write(Level level, std::string_view message) {
    if (!gDevelopment) return;
    const char* prefix = level == Level::Error ? "error: " : level == Level::Warning ? "warning: " : "";
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
}

}  // namespace Engine
