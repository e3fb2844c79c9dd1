#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdlib>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/PageHost.h"

// The browser's side of the page host. The page's script (web/shell.html) builds window.zentrel
// on the functions exported here.

namespace Engine {

namespace {

std::function<bool()>& Frame() {
    static std::function<bool()> frame;
    return frame;
}

std::function<std::string()>& StateReader() {
    static std::function<std::string()> reader;
    return reader;
}

// While the player's paste is put on the game's clipboard: that text is not offered back.
bool pasting = false;

std::function<bool()>& ReadyReader() {
    static std::function<bool()> reader;
    return reader;
}

void OneFrame() {
    if (Frame() && Frame()()) return;
    emscripten_cancel_main_loop();
    Frame() = nullptr;
    // clang-format off
    EM_ASM({ if (Module.zentrelEnded) Module.zentrelEnded(); });
    // clang-format on
}

}  // namespace

void PageHost::RunFrames(std::function<bool()> frame) {
    Frame() = std::move(frame);
    // The browser's loop calls the frames once this call has given control back to the page, by
    // a script exception that skips the callers' returns (the simulated infinite loop). Their
    // locals, which the frames use, stay where they are in memory, but leaving through the
    // callers' exception handlers moves the stack's top back above them, and every later call
    // from the page (the frames, the input callbacks, the hook) would write over them. The page
    // keeps the top where it is here once the start has unwound (the shell's postRun).
    // clang-format off
    EM_ASM({
        const top = stackSave();
        Module.zentrelKeepStack = function() { stackRestore(top); };
    });
    // clang-format on
    // At the browser's frame rate.
    emscripten_set_main_loop(OneFrame, 0, 1);
}

std::optional<PageHost::LevelLink> PageHost::Link() {
    char* fragment = reinterpret_cast<char*>(EM_ASM_INT({
        let text = "";
        try {
            text = decodeURIComponent(window.location.hash.slice(1));
        } catch (e) {
            text = window.location.hash.slice(1);
        }
        return allocateUTF8(text);
    }));
    std::string text = fragment ? fragment : "";
    free(fragment);
    return ParseLink(text);
}

void PageHost::Say(const std::string& text) {
    // clang-format off
    EM_ASM({ if (Module.zentrelSay) Module.zentrelSay(UTF8ToString($0)); }, text.c_str());
    // clang-format on
}

void PageHost::OfferCopied(const std::string& text) {
    if (pasting) return;
    // clang-format off
    EM_ASM({ if (Module.zentrelCopied) Module.zentrelCopied(UTF8ToString($0)); }, text.c_str());
    // clang-format on
}

void PageHost::SetStateReader(std::function<std::string()> state) {
    StateReader() = std::move(state);
}

void PageHost::SetReadyReader(std::function<bool()> ready) {
    ReadyReader() = std::move(ready);
}

void PageHost::PrepareSound(int rate) {
    // SDL opens its device on the page's audio context when one is there, and makes one at the
    // browser's own rate otherwise. Browsers keep a context silent until the player's first
    // gesture: the resume on it is the one SDL would add.
    // clang-format off
    MAIN_THREAD_EM_ASM({
        const sdl = Module.SDL2 = Module.SDL2 || {};
        if (sdl.audioContext || typeof AudioContext === 'undefined') return;
        try {
            sdl.audioContext = new AudioContext({ sampleRate: $0 });
        } catch (e) {
            return;  // a rate this browser refuses: SDL's own context, resampled by the game
        }
        autoResumeAudioContext(sdl.audioContext);
    }, rate);
    // clang-format on
}

bool PageHost::InBrowser() {
    return true;
}

}  // namespace Engine

// The hook's entry points, called from the page's script on the main thread.
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* zentrel_state() {
    static std::string last;
    last = Engine::StateReader() ? Engine::StateReader()() : std::string("null");
    return last.c_str();
}

// The scene shown: the first (the splash) until it gives way.
EMSCRIPTEN_KEEPALIVE int zentrel_scene() {
    return Engine::SceneManager::ActiveSceneIndex();
}

EMSCRIPTEN_KEEPALIVE int zentrel_ready() {
    return Engine::ReadyReader() && Engine::ReadyReader()() ? 1 : 0;
}

// Text pasted into the page: the game's clipboard in the browser is its own, so the game's
// paste button reads what the player pasted here.
EMSCRIPTEN_KEEPALIVE void zentrel_paste(const char* text) {
    Engine::pasting = true;
    Engine::Application::SetClipboardText(text ? text : "");
    Engine::pasting = false;
}
}
