/*
 * Saves the frame now on the window as a PNG in the pictures folder and tells the player how it
 * went. Save passes through finding the folder, creating it, picking a file name, reading the
 * picture and writing it, and the first step that fails ends the call. The messages over the board
 * come from a JSON file that Load reads beforehand, with their placeholders filled in here.
 */
#include "app/WindowScreenshot.h"

#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/AssetDir.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/PngFile.h"
#include "game/state/BoardMessage.h"

namespace Zentrel::App {

namespace {

// Replaces the first occurrence only, and leaves a text without the field unchanged. The inserted
// value is not searched again, so a path that happens to contain "{path}" is kept as it is.
std::string Fill(std::string text, const std::string& field, const std::string& value) {
    if (const size_t at = text.find(field); at != std::string::npos)
        text.replace(at, field.size(), value);
    return text;
}

// The file as a player would type it: the home folder as "~".
std::string Shown(const std::filesystem::path& file, const PicturesFolder::Getenv& getenv) {
    const std::string path = file.string();
    const char* home = getenv("HOME");
    if (!home || !*home) return path;
    // The slash at the end stops a match inside a longer folder name: with HOME=/home/ann,
    // "/home/ann/a.png" becomes "~/a.png", but "/home/anna/a.png" stays whole.
    std::string prefix = std::filesystem::path(home).lexically_normal().string();
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    return path.rfind(prefix, 0) == 0 ? "~/" + path.substr(prefix.size()) : path;
}

}  // namespace

std::filesystem::path WindowScreenshot::Texts::DefaultFile() {
    return Engine::AssetDir::Root() / "tuning" / "screenshot.json";
}

WindowScreenshot::Texts WindowScreenshot::Texts::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    // With exceptions off, malformed text gives a discarded value, which is not an object, so the
    // check below turns it into an error that names the file.
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (!in || !j.is_object()) throw std::runtime_error(file.string() + ": cannot be read as JSON");
    Texts t;
    // Both texts are required; the defaults in Texts do not fill in for a missing key.
    for (auto [key, out] : {std::pair{"saved", &t.saved}, std::pair{"failed", &t.failed}}) {
        if (!j.contains(key) || !j[key].is_string())
            throw std::runtime_error(file.string() + ": " + key + " must be a text");
        *out = j[key].get<std::string>();
    }
    return t;
}

bool WindowScreenshot::Save(Engine::SdlWindow& window, const Texts& texts,
                            const PicturesFolder::Getenv& getenv, std::time_t now,
                            std::ostream& out, std::ostream& err) {
    auto fail = [&](const std::string& why) {
        err << "zentrel: the screenshot was not saved: " << why << "\n";
        BoardMessage::Show(Fill(texts.failed, "{why}", why), true);
        return false;
    };
    const std::filesystem::path folder = PicturesFolder::Find(getenv);
    if (folder.empty()) return fail("no pictures folder (HOME is not set)");
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return fail(folder.string() + ": " + ec.message());
    const std::filesystem::path file = PicturesFolder::NewFile(folder, now);
    // The frame as shown, whichever way it was drawn (on the GPU the software target is unused).
    Engine::Bitmap picture;
    // Stands when ReadPicture fails, because Write, which is handed this string for its own
    // reason, is then never called.
    std::string error = "no frame is shown yet";
    if (!window.ReadPicture(picture) || !Engine::PngFile::Write(file.string(), picture, &error))
        return fail(error);
    out << "zentrel: screenshot saved to " << file.string() << std::endl;
    BoardMessage::Show(Fill(texts.saved, "{path}", Shown(file, getenv)));
    return true;
}

}  // namespace Zentrel::App
