#pragma once

// Peers for the presence client's tests: a fake desktop client the test drives byte by byte, and
// arRPC, an open implementation of the desktop client's local RPC server written by others, run as
// the real thing. Header-only, shared by the engine's, the game's and the app's tests.

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/ipc/IpcFrameCodec.h"

extern char** environ;

namespace IpcTest {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A fresh folder of its own, removed at the end.
class TempFolder {
public:
    explicit TempFolder(const std::string& stem = "zentrel-ipc") {
        std::string pattern = (fs::temp_directory_path() / (stem + "-XXXXXX")).string();
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (had_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

// Repeats step until done holds or the time is up (real time: the peers are real processes).
inline bool PumpUntil(const std::function<bool()>& done, const std::function<void()>& step,
                      std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        step();
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

// A desktop client played by the test: listens on folder/discord-ipc-N, accepts one connection at
// a time and reads and writes frames as told.
class FakePeer {
public:
    FakePeer(const fs::path& folder, int index = 0)
        : path_(folder / ("discord-ipc-" + std::to_string(index))), reader_(1 << 20) {
        listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path_.c_str(), sizeof(address.sun_path) - 1);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        ::listen(listener_, 4);
    }
    ~FakePeer() {
        Hangup();
        ::close(listener_);
        ::unlink(path_.c_str());
    }
    FakePeer(const FakePeer&) = delete;
    FakePeer& operator=(const FakePeer&) = delete;

    bool Accept() {
        if (client_ >= 0) return true;
        client_ = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (client_ >= 0) reader_.Clear();
        return client_ >= 0;
    }
    bool connected() const { return client_ >= 0; }
    void Hangup() {
        if (client_ >= 0) ::close(client_);
        client_ = -1;
    }
    void SendRaw(const std::string& bytes) {
        if (client_ >= 0) (void)::send(client_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    }
    void Send(uint32_t opcode, const nlohmann::json& body) {
        SendRaw(Engine::IpcFrameCodec::Encode(opcode, body.dump()));
    }
    void SendReady() {
        Send(Engine::IpcFrameCodec::Frame,
             {{"cmd", "DISPATCH"}, {"evt", "READY"}, {"nonce", nullptr}, {"data", {{"v", 1}}}});
    }
    // The next whole frame from the client, if one came. Sets closed when the client hung up.
    bool Receive(Engine::IpcFrameCodec::Message& message) {
        if (client_ < 0) return false;
        char chunk[4096];
        for (;;) {
            ssize_t n = ::recv(client_, chunk, sizeof(chunk), MSG_DONTWAIT);
            if (n > 0) {
                reader_.Append(chunk, static_cast<size_t>(n));
                continue;
            }
            if (n == 0) closed = true;
            break;
        }
        return reader_.Next(message) == Engine::IpcFrameCodec::Status::Ready;
    }

    bool closed = false;

private:
    fs::path path_;
    int listener_ = -1;
    int client_ = -1;
    Engine::IpcFrameCodec reader_;
};

// A child process, ended (SIGTERM, then SIGKILL) when the object goes.
class Child {
public:
    Child() = default;
    ~Child() { Stop(); }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // Starts argv with extra environment entries ("NAME=value"); stdout and stderr to outFile, or
    // to a pipe the parent reads when outFile is empty.
    bool Start(const std::vector<std::string>& argv, const std::vector<std::string>& env,
               const fs::path& outFile) {
        std::vector<std::string> entries(env);
        for (char** e = environ; *e; ++e) {
            std::string entry(*e);
            bool overridden = false;
            for (auto& own : env)
                if (entry.compare(0, own.find('=') + 1, own, 0, own.find('=') + 1) == 0)
                    overridden = true;
            if (!overridden) entries.push_back(entry);
        }
        std::vector<char*> envp, args;
        for (auto& e : entries) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::vector<std::string> argvCopy(argv);
        for (auto& a : argvCopy) args.push_back(a.data());
        args.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        int pipeFds[2] = {-1, -1};
        if (outFile.empty()) {
            if (::pipe2(pipeFds, O_CLOEXEC) != 0) return false;
            posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
        } else {
            posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(),
                                             O_WRONLY | O_CREAT | O_TRUNC, 0644);
        }
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        int rc = posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (pipeFds[1] >= 0) ::close(pipeFds[1]);
        if (rc != 0) {
            pid_ = -1;
            if (pipeFds[0] >= 0) ::close(pipeFds[0]);
            return false;
        }
        out_ = pipeFds[0];
        if (out_ >= 0) ::fcntl(out_, F_SETFL, O_NONBLOCK);
        return true;
    }
    void Stop() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            int status = 0;
            for (int i = 0; i < 200 && ::waitpid(pid_, &status, WNOHANG) == 0; ++i)
                std::this_thread::sleep_for(10ms);
            if (::waitpid(pid_, &status, WNOHANG) == 0) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, &status, 0);
            }
        }
        pid_ = -1;
        if (out_ >= 0) ::close(out_);
        out_ = -1;
    }
    // Whole lines that arrived on the pipe since the last call.
    std::vector<std::string> Lines() {
        char chunk[4096];
        ssize_t n;
        while (out_ >= 0 && (n = ::read(out_, chunk, sizeof(chunk))) > 0)
            partial_.append(chunk, static_cast<size_t>(n));
        std::vector<std::string> lines;
        size_t at;
        while ((at = partial_.find('\n')) != std::string::npos) {
            lines.push_back(partial_.substr(0, at));
            partial_.erase(0, at + 1);
        }
        return lines;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string partial_;
};

inline int FreeTcpPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof(address);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    int port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

// arRPC on a socket folder of its own, with a reader of its bridge WebSocket (where it relays every
// activity it is given, as a browser's chat client would receive it).
class ArrpcPeer {
public:
    static constexpr const char* kVersion = "3.5.0";

    // The folder holding node_modules/arrpc: $ZENTREL_ARRPC_DIR when the test script installed it,
    // else installed now with npm into a fresh folder. Empty, with the reason, when it cannot be
    // had.
    static fs::path Install(std::string& why) {
        static std::unique_ptr<TempFolder> own;
        static fs::path installed;
        static std::string failure;
        if (!installed.empty() || !failure.empty()) {
            why = failure;
            return installed;
        }
        auto has = [](const fs::path& dir) {
            return fs::exists(dir / "node_modules" / "arrpc" / "src" / "index.js") &&
                   fs::exists(dir / "node_modules" / "ws");
        };
        if (const char* dir = std::getenv("ZENTREL_ARRPC_DIR"); dir && *dir) {
            if (has(dir)) return installed = dir;
            // The test script tried already; trying again in every test program would only wait.
            why = failure = std::string("npm could not install arrpc into ") + dir +
                            " (is the npm registry reachable?)";
            return {};
        }
        if (std::system("command -v node >/dev/null 2>&1 && command -v npm >/dev/null 2>&1") != 0) {
            why = failure = "node and npm are not installed";
            return {};
        }
        own = std::make_unique<TempFolder>("zentrel-arrpc");  // as long as the test program
        const std::string command = "cd '" + own->path().string() +
                                    "' && timeout 180 npm install --no-audit --no-fund "
                                    "--no-save --prefix . arrpc@" +
                                    kVersion + " > npm.log 2>&1";
        if (std::system(command.c_str()) != 0 || !has(own->path())) {
            why = failure = "npm could not install arrpc@" + std::string(kVersion) +
                            " (is the npm registry reachable?)";
            return {};
        }
        return installed = own->path();
    }

    ArrpcPeer(fs::path installDir, fs::path runtimeDir)
        : install_(std::move(installDir)), runtime_(std::move(runtimeDir)), port_(FreeTcpPort()) {}

    // Starts arRPC and waits for its socket; the bridge reader follows it across restarts. What
    // was relayed before is forgotten.
    bool Start() {
        Poll();
        activities.clear();
        states.clear();
        const fs::path socket = runtime_ / "discord-ipc-0";
        std::error_code ec;
        fs::remove(runtime_ / "arrpc-ready", ec);
        // A limit of its own, so that it ends even if this test program dies.
        if (!arrpc_.Start(
                {"timeout", "300", "node", (install_ / "node_modules/arrpc/src/index.js").string()},
                {"XDG_RUNTIME_DIR=" + runtime_.string(),
                 "ARRPC_BRIDGE_PORT=" + std::to_string(port_), "ARRPC_NO_PROCESS_SCANNING=1"},
                runtime_ / ("arrpc-" + std::to_string(starts_++) + ".log")))
            return false;
        // The socket file appears at listen; a stale one from an earlier run is replaced first.
        auto listening = [&] {
            std::ifstream log(runtime_ / ("arrpc-" + std::to_string(starts_ - 1) + ".log"));
            std::string text((std::istreambuf_iterator<char>(log)), {});
            return text.find("listening at") != std::string::npos &&
                   text.find("bridge") != std::string::npos && fs::exists(socket);
        };
        if (!PumpUntil(
                listening, [] {}, 15s))
            return false;
        if (!bridgeStarted_) {
            const fs::path script = runtime_ / "bridge-reader.cjs";
            std::ofstream(script) << kBridgeReader;
            if (!bridge_.Start({"timeout", "300", "node", script.string(), std::to_string(port_)},
                               {"NODE_PATH=" + (install_ / "node_modules").string()}, {}))
                return false;
            bridgeStarted_ = true;
        }
        return PumpUntil(
            [&] {
                Poll();
                return bridgeOpen_;
            },
            [] {}, 15s);
    }
    // arRPC goes away as a desktop client does when it quits.
    void Stop() {
        arrpc_.Stop();
        bridgeOpen_ = false;
    }

    // Reads what the bridge relayed so far.
    void Poll() {
        for (const std::string& line : bridge_.Lines()) {
            nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
            if (!j.is_object()) continue;
            if (j.contains("bridge")) {
                bridgeOpen_ = j["bridge"] == "open";
                continue;
            }
            auto activity = j.find("activity");
            if (activity == j.end()) continue;
            activities.push_back(*activity);
            states.push_back(activity->is_object() && activity->contains("state")
                                 ? (*activity)["state"].get<std::string>()
                                 : std::string());
        }
    }
    bool Relayed(const std::string& state) {
        Poll();
        return !states.empty() && states.back() == state;
    }

    // Every activity relayed, in order; a cleared one (the client went) is null.
    std::vector<nlohmann::json> activities;
    // Their state texts; "" for a cleared one.
    std::vector<std::string> states;

private:
    static constexpr const char* kBridgeReader = R"(
const WebSocket = require('ws');
const port = process.argv[2];
function connect() {
  const ws = new WebSocket('ws://127.0.0.1:' + port);
  ws.on('open', () => console.log('{"bridge":"open"}'));
  ws.on('message', m => console.log(m.toString()));
  ws.on('error', () => {});
  ws.on('close', () => { console.log('{"bridge":"closed"}'); setTimeout(connect, 50); });
}
connect();
)";

    fs::path install_;
    fs::path runtime_;
    int port_;
    int starts_ = 0;
    Child arrpc_;
    Child bridge_;
    bool bridgeStarted_ = false;
    bool bridgeOpen_ = false;
};

}  // namespace IpcTest
