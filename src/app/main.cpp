/*
 * Turns the command line into one run of the program and its exit status. Arguments are parsed
 * first, help and version are answered at once, and anything else goes to the command that was
 * named, or to the window game when none was. Bad arguments, an unknown command and an exception
 * from a command all end with status 2.
 */
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/CheckLevelsCommand.h"
#include "app/CommandLine.h"
#include "app/GenerateCommand.h"
#include "app/PackCommand.h"
#include "app/PlayCommand.h"
#include "app/ScreenshotCommand.h"
#include "app/ShareCommand.h"
#include "app/SolveCommand.h"
#include "app/WindowGame.h"
#include "engine/core/Log.h"

using Zentrel::App::CommandLine;

namespace {

int Dispatch(const CommandLine& cl) {
    if (cl.command == "play") return Zentrel::App::PlayCommand::Run(cl, std::cout, std::cerr);
    if (cl.command == "check-levels")
        return Zentrel::App::CheckLevelsCommand::Run(cl, std::cout, std::cerr);
    if (cl.command == "solve") return Zentrel::App::SolveCommand::Run(cl, std::cout, std::cerr);
    if (cl.command == "screenshot")
        return Zentrel::App::ScreenshotCommand::Run(cl, std::cout, std::cerr);
    if (cl.command == "share") return Zentrel::App::ShareCommand::Run(cl, std::cout, std::cerr);
    if (cl.command == "pack") return Zentrel::App::PackCommand::Run(cl, std::cout, std::cerr);
    if (cl.command == "generate")
        return Zentrel::App::GenerateCommand::Run(cl, std::cout, std::cerr);
    // No command at all means the player just started the game. This test must stay ahead of the
    // message below, which would otherwise print an empty name.
    if (cl.command.empty()) return Zentrel::App::WindowGame::Run(cl, std::cerr);
    std::cerr << "zentrel: " << cl.command << " is not available yet\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // Skips argv[0], the program's own name, so that Parse sees only what the user typed.
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto cl = CommandLine::Parse(args, error);
    if (!cl) {
        std::cerr << "zentrel: " << error << "\n\n" << CommandLine::Usage();
        return 2;
    }
    // Help is tested before version, so giving both prints the usage alone.
    if (cl->help) {
        std::cout << CommandLine::Usage();
        return 0;
    }
    if (cl->version) {
        std::cout << "zentrel " << ZENTREL_VERSION << "\n";
        return 0;
    }
    // Set before Dispatch, so that the setting already holds when the command starts.
    if (cl->dev) Engine::Log::SetDevelopment(true);
    try {
        return Dispatch(*cl);
    } catch (const std::exception& e) {
        // A damaged shipped file found late (a device layout, the editor's tuning): told with its
        // name, never an abort. Every loader names its file in what it throws.
        std::cerr << "zentrel: " << e.what() << "\n";
        return 2;
    }
}
