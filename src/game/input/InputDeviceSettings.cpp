/*
 * Turns the JSON records of the input devices into settings structs. LoadAll walks the known
 * device kinds and calls Load for each file it finds; Load reads the text and hands it to
 * FromJson, which copies it field by field over the struct's defaults. Failures in reading,
 * parsing or field types leave Load as std::runtime_error with the file's path in front.
 */
#include "game/input/InputDeviceSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/core/AssetDir.h"

namespace Zentrel {

namespace {

// A missing key or an explicit null leaves the field at its default, so a record need only name
// what differs. A value of the wrong type makes get throw, which FromJson turns into its own
// error.
template <class T>
void Read(const nlohmann::json& j, const char* key, T& field) {
    if (j.contains(key) && !j[key].is_null()) field = j[key].get<T>();
}

}  // namespace

InputDeviceSettings InputDeviceSettings::FromJson(const std::string& text) {
    InputDeviceSettings s;
    try {
        const nlohmann::json j = nlohmann::json::parse(text);
        // Valid JSON such as [] or 3 parses without an error, so it is refused here. This is no
        // json exception and passes the catch below unchanged.
        if (!j.is_object()) throw std::runtime_error("a device settings record is a JSON object");
        Read(j, "prompts", s.prompts);
        Read(j, "menuPrompt", s.menuPrompt);
        Read(j, "replayPrompt", s.replayPrompt);
        Read(j, "undoPrompt", s.undoPrompt);
        Read(j, "redoPrompt", s.redoPrompt);
        Read(j, "hintPrompt", s.hintPrompt);
        Read(j, "subtractHeartPrompt", s.subtractHeartPrompt);
        Read(j, "addHeartPrompt", s.addHeartPrompt);
        Read(j, "brushPrompt", s.brushPrompt);
        Read(j, "eraserPrompt", s.eraserPrompt);
        Read(j, "cleanPrompt", s.cleanPrompt);
        Read(j, "myLevelsPrompt", s.myLevelsPrompt);
        Read(j, "copyCodePrompt", s.copyCodePrompt);
        Read(j, "pasteCodePrompt", s.pasteCodePrompt);
        Read(j, "editorUndoPrompt", s.editorUndoPrompt);
        Read(j, "editorRedoPrompt", s.editorRedoPrompt);
        Read(j, "playPausePrompt", s.playPausePrompt);
        Read(j, "selectUpPrompt", s.selectUpPrompt);
        Read(j, "selectDownPrompt", s.selectDownPrompt);
        Read(j, "overridableBinding", s.overridableBinding);
        Read(j, "interactPath", s.interactPath);
        Read(j, "replayPath", s.replayPath);
        Read(j, "undoPath", s.undoPath);
        Read(j, "subtractHeartPath", s.subtractHeartPath);
        Read(j, "addHeartPath", s.addHeartPath);
        Read(j, "brushPath", s.brushPath);
        Read(j, "eraserPath", s.eraserPath);
        Read(j, "cleanPath", s.cleanPath);
        Read(j, "playPausePath", s.playPausePath);
        Read(j, "selectUpPath", s.selectUpPath);
        Read(j, "selectDownPath", s.selectDownPath);
        Read(j, "selectionFrame", s.selectionFrame);
        Read(j, "cursor", s.cursor);
    } catch (const nlohmann::json::exception& e) {
        // The library's exceptions do not derive from std::runtime_error; without this conversion
        // they would slip past the catch in Load and lose the file's path.
        throw std::runtime_error(std::string("device settings: ") + e.what());
    }
    return s;
}

InputDeviceSettings InputDeviceSettings::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    // Thrown outside the try below, so the path is not put in front twice.
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    try {
        return FromJson(text.str());
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(file.string() + ": " + e.what());
    }
}

std::map<InputDevice, InputDeviceSettings> InputDeviceSettings::LoadAll(
    const std::filesystem::path& directory) {
    std::map<InputDevice, InputDeviceSettings> all;
    // A kind without a file is skipped, but a file that exists and cannot be used throws out of
    // the whole call, and no records are returned.
    for (InputDevice device : kAllInputDevices) {
        std::filesystem::path file = directory / (std::string(InputDeviceName(device)) + ".json");
        if (std::filesystem::exists(file)) all.emplace(device, Load(file));
    }
    return all;
}

std::filesystem::path InputDeviceSettings::DefaultDirectory() {
    return Engine::AssetDir::Root() / "input" / "devices";
}

}  // namespace Zentrel
