#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "game/input/InputDevice.h"

namespace Zentrel {

// What one kind of device shows and binds: the prompt pictures beside the buttons (see
// InputPromptPicture; empty for none), the gamepad paths that replace the default bindings of the
// eight actions a pad may lay out differently, and whether the editor's frame and the system cursor
// show. Read from assets/input/devices/<Kind>.json; the code never writes these.
struct InputDeviceSettings {
    bool prompts = true;
    std::string menuPrompt;
    std::string replayPrompt;
    std::string undoPrompt;
    std::string redoPrompt;
    std::string hintPrompt;
    std::string subtractHeartPrompt;
    std::string addHeartPrompt;
    std::string brushPrompt;
    std::string eraserPrompt;
    std::string cleanPrompt;
    std::string myLevelsPrompt;
    std::string copyCodePrompt;
    std::string pasteCodePrompt;
    std::string editorUndoPrompt;
    std::string editorRedoPrompt;
    std::string playPausePrompt;
    std::string selectUpPrompt;
    std::string selectDownPrompt;

    bool overridableBinding = true;
    std::string interactPath;
    std::string replayPath;
    std::string undoPath;
    std::string subtractHeartPath;
    std::string addHeartPath;
    std::string brushPath;
    std::string eraserPath;
    std::string cleanPath;
    std::string playPausePath;
    std::string selectUpPath;
    std::string selectDownPath;

    bool selectionFrame = false;
    bool cursor = false;

    // Throws std::runtime_error when the text is not a settings record.
    static InputDeviceSettings FromJson(const std::string& text);
    static InputDeviceSettings Load(const std::filesystem::path& file);
    // One record per kind whose file exists in `directory`; a kind without a file has none.
    static std::map<InputDevice, InputDeviceSettings> LoadAll(
        const std::filesystem::path& directory);
    // Where the shipped records live.
    static std::filesystem::path DefaultDirectory();
};

}  // namespace Zentrel
