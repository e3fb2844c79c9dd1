#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace Zentrel::Testing {

// Whether a program is on the PATH.
inline bool Installed(const std::string& program) {
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// A program of the test's own, ended (and waited for) with the test; fd 3 of the child is
// `outFd` when given.
class ChildProcess {
public:
    explicit ChildProcess(std::vector<std::string> args, int outFd = -1) {
        pid_ = fork();
        if (pid_ != 0) return;
        if (outFd >= 0) dup2(outFd, 3);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    ~ChildProcess() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    bool Running() const { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }

private:
    pid_t pid_ = -1;
};

// An X server of the test's own on a free display number, with no window manager until one is
// started on it. display() is empty when Xvfb is missing or did not start.
class XvfbServer {
public:
    explicit XvfbServer(const std::string& size = "1280x720") {
        if (!Installed("Xvfb")) return;
        int fds[2];
        if (pipe(fds) != 0) return;
        server_.emplace(std::vector<std::string>{"Xvfb", "-displayfd", "3", "-screen", "0",
                                                 size + "x24", "-nolisten", "tcp"},
                        fds[1]);
        close(fds[1]);
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (!number.empty()) display_ = ":" + number;
    }
    const std::string& display() const { return display_; }

    // Starts "twm" or "openbox" on the display, its settings (if any) in `scratch`; answers
    // whether it runs. twm places windows where they ask rather than by the pointer.
    bool StartWindowManager(const std::string& name, const std::filesystem::path& scratch) {
        if (display_.empty() || !Installed(name)) return false;
        if (name == "twm") {
            std::ofstream(scratch / "twmrc") << "RandomPlacement\nUsePPosition \"on\"\n";
            manager_.emplace(std::vector<std::string>{"twm", "-display", display_, "-f",
                                                      (scratch / "twmrc").string()});
        } else {
            manager_.emplace(std::vector<std::string>{"env", "DISPLAY=" + display_, name});
        }
        SDL_Delay(500);  // time to take over the display
        return manager_->Running();
    }

private:
    std::optional<ChildProcess> server_;
    std::optional<ChildProcess> manager_;  // ended before the server
    std::string display_;
};

}  // namespace Zentrel::Testing
