#pragma once

#include <ctime>
#include <filesystem>
#include <ostream>
#include <string>

#include "app/PicturesFolder.h"

namespace Engine {
class SdlWindow;
}

namespace Zentrel::App {

// F12 in the window: the frame on screen, into the pictures folder. Where it went, or why it went
// nowhere, is said on standard output (or error) and for a moment over the board, where a player
// in full screen sees it.
class WindowScreenshot {
public:
    // The lines over the board; {path} and {why} stand for the file and the reason.
    struct Texts {
        std::string saved = "{path}";
        std::string failed = "{why}";
        static std::filesystem::path DefaultFile();
        static Texts Load(const std::filesystem::path& file);  // throws with the file's name
    };

    // Answers whether the picture was saved.
    static bool Save(Engine::SdlWindow& window, const Texts& texts,
                     const PicturesFolder::Getenv& getenv, std::time_t now, std::ostream& out,
                     std::ostream& err);
};

}  // namespace Zentrel::App
