/*
 * Runs the frame loop on the caller's thread and gives the remaining page calls empty or negative
 * answers.
 */
#include "engine/platform/PageHost.h"

// The desktop program has no page around it.

namespace Engine {

void PageHost::RunFrames(std::function<bool()> frame) {
    // Unlike in a browser, this returns only after frame() has answered false.
    while (frame()) {
    }
}

std::optional<PageHost::LevelLink> PageHost::Link() {
    return std::nullopt;
}

void PageHost::Say(const std::string&) {}

void PageHost::OfferCopied(const std::string&) {}

void PageHost::SetStateReader(std::function<std::string()>) {}

void PageHost::SetReadyReader(std::function<bool()>) {}

void PageHost::PrepareSound(int) {}

bool PageHost::InBrowser() {
    return false;
}

}  // namespace Engine
