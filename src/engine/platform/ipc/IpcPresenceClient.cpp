#include "engine/platform/ipc/IpcPresenceClient.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>

namespace Engine {

namespace {

using nlohmann::json;

std::string Dump(const json& j) {
    // The status text comes from the game; a stray byte must not throw here.
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string Text(const json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool SameActivity(const PresenceClient::Activity& a, const PresenceClient::Activity& b) {
    return a.state == b.state && a.largeImage == b.largeImage;
}

}  // namespace

IpcPresenceClient::IpcPresenceClient(int64_t clientId, Options options)
    : clientId_(clientId),
      options_(std::move(options)),
      reader_(options_.maxFrameSize),
      retryDelay_(options_.firstRetry) {
    if (options_.folders.empty()) options_.folders = DefaultFolders();
}

std::unique_ptr<IpcPresenceClient> IpcPresenceClient::Connect(int64_t clientId, Options options,
                                                              Result& result) {
    std::unique_ptr<IpcPresenceClient> client(new IpcPresenceClient(clientId, std::move(options)));
    if (!client->TryConnect()) {
        result = Result::NotRunning;
        return nullptr;
    }
    result = Result::Ok;
    return client;
}

IpcPresenceClient::~IpcPresenceClient() {
    // A goodbye if the socket takes it at once; the callbacks still waiting are dropped unrun,
    // since their owner is usually the one disposing of us.
    if (state_ != State::Disconnected) {
        Queue(IpcFrameCodec::Close, Dump(json{{"code", 1000}, {"message", ""}}));
        Flush();
    }
}

std::vector<std::filesystem::path> IpcPresenceClient::DefaultFolders() {
    std::vector<std::filesystem::path> folders;
    for (const char* name : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
        const char* value = std::getenv(name);
        if (value && *value) folders.emplace_back(value);
    }
    folders.emplace_back("/tmp");
    std::vector<std::filesystem::path> unique;
    for (auto& f : folders)
        if (std::find(unique.begin(), unique.end(), f) == unique.end()) unique.push_back(f);
    return unique;
}

std::string IpcPresenceClient::ActivityCommand(const Activity& activity, int64_t pid,
                                               const std::string& nonce) {
    json a = json::object();
    if (!activity.state.empty()) a["state"] = activity.state;
    if (!activity.largeImage.empty()) a["assets"] = {{"large_image", activity.largeImage}};
    return Dump(
        json{{"cmd", "SET_ACTIVITY"}, {"args", {{"pid", pid}, {"activity", a}}}, {"nonce", nonce}});
}

bool IpcPresenceClient::TryConnect() {
    for (const auto& folder : options_.folders) {
        for (int i = 0; i < 10; ++i) {
            const std::filesystem::path path = folder / ("discord-ipc-" + std::to_string(i));
            // One cheap look before a socket is made: with no desktop client this is all we do.
            struct stat info {};
            if (::stat(path.c_str(), &info) != 0 || !S_ISSOCK(info.st_mode)) continue;
            if (!socket_.Connect(path)) continue;
            state_ = State::Handshaking;
            ++connections_;
            reader_.Clear();
            output_.clear();
            lastShown_.reset();
            handshakeSent_ = Clock::now();
            Queue(IpcFrameCodec::Handshake,
                  Dump(json{{"v", 1}, {"client_id", std::to_string(clientId_)}}));
            if (Flush()) return true;
            socket_.Close();
            state_ = State::Disconnected;
        }
    }
    return false;
}

void IpcPresenceClient::Drop() {
    socket_.Close();
    state_ = State::Disconnected;
    output_.clear();
    reader_.Clear();
    lastShown_.reset();
    for (auto& [nonce, command] : inFlight_)
        due_.emplace_back(command.callback, Result::NotConnected);
    inFlight_.clear();
    for (auto& callback : waiting_) due_.emplace_back(callback, Result::NotConnected);
    waiting_.clear();
    nextAttempt_ = Clock::now() + retryDelay_;
    retryDelay_ = std::min(retryDelay_ * 2, options_.longestRetry);
}

void IpcPresenceClient::Queue(uint32_t opcode, const std::string& body) {
    output_ += IpcFrameCodec::Encode(opcode, body);
}

bool IpcPresenceClient::Flush() {
    if (output_.empty()) return true;
    size_t sent = 0;
    IpcSocket::Io io = socket_.Send(output_.data(), output_.size(), sent);
    output_.erase(0, sent);
    if (io == IpcSocket::Io::Closed) return false;
    return output_.size() <= options_.maxPendingOutput;
}

bool IpcPresenceClient::ReadInput() {
    char chunk[16 * 1024];
    size_t total = 0;
    while (total < options_.maxReadPerCall) {
        size_t count = 0;
        IpcSocket::Io io = socket_.Receive(chunk, sizeof(chunk), count);
        if (io == IpcSocket::Io::WouldBlock) return true;
        if (io == IpcSocket::Io::Closed) return false;
        total += count;
        reader_.Append(chunk, count);
        IpcFrameCodec::Message message;
        for (;;) {
            IpcFrameCodec::Status status = reader_.Next(message);
            if (status == IpcFrameCodec::Status::Invalid) return false;
            if (status == IpcFrameCodec::Status::NeedMore) break;
            if (!Handle(message)) return false;
            if (state_ == State::Disconnected) return true;
        }
    }
    return true;
}

bool IpcPresenceClient::Handle(const IpcFrameCodec::Message& message) {
    json j = json::parse(message.body, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return false;
    switch (message.opcode) {
        case IpcFrameCodec::Ping:
            Queue(IpcFrameCodec::Pong, message.body);
            return true;
        case IpcFrameCodec::Pong:
            return true;
        case IpcFrameCodec::Frame:
            break;
        default:
            // A close frame (the peer hangs up, often for a bad client id), or a handshake, which
            // only we send.
            return false;
    }
    const std::string evt = Text(j, "evt");
    const std::string nonce = Text(j, "nonce");
    if (evt == "READY") {
        if (state_ == State::Handshaking) {
            state_ = State::Ready;
            if (activity_) {
                std::vector<Callback> waiting = std::move(waiting_);
                waiting_.clear();
                SendActivity([waiting](Result r) {
                    for (auto& callback : waiting)
                        if (callback) callback(r);
                });
            }
        }
        return true;
    }
    auto it = nonce.empty() ? inFlight_.end() : inFlight_.find(nonce);
    if (evt == "ERROR") {
        if (it != inFlight_.end()) {
            due_.emplace_back(it->second.callback, Result::ServiceError);
            inFlight_.erase(it);
            lastShown_.reset();  // refused: the same status may be asked for again
            return true;
        }
        // Refused before we were ready: the handshake itself failed.
        return state_ != State::Handshaking;
    }
    if (it != inFlight_.end()) {
        due_.emplace_back(it->second.callback, Result::Ok);
        inFlight_.erase(it);
        // A peer that answers is a good one: after losing it, look for it again soon. (Not at
        // READY: a peer that greets and then talks nonsense would be called on ever faster.)
        retryDelay_ = options_.firstRetry;
    }
    return true;
}

void IpcPresenceClient::SendActivity(Callback callback) {
    const std::string nonce = std::to_string(nextNonce_++);
    Queue(IpcFrameCodec::Frame, ActivityCommand(*activity_, ::getpid(), nonce));
    inFlight_[nonce] = InFlight{std::move(callback), Clock::now()};
    lastShown_ = activity_;
}

void IpcPresenceClient::UpdateActivity(const Activity& activity, Callback callback) {
    activity_ = activity;
    switch (state_) {
        case State::Disconnected:
            due_.emplace_back(std::move(callback), Result::NotConnected);
            return;
        case State::Handshaking:
            waiting_.push_back(std::move(callback));
            // The handshake times out long before this matters; keep the list short regardless.
            if (waiting_.size() > options_.maxInFlight) {
                due_.emplace_back(waiting_.front(), Result::NotConnected);
                waiting_.erase(waiting_.begin());
            }
            return;
        case State::Ready:
            break;
    }
    // The desktop client limits how often the status may change; the same status again is not
    // worth a message.
    if (lastShown_ && SameActivity(*lastShown_, activity)) {
        due_.emplace_back(std::move(callback), Result::Ok);
        return;
    }
    SendActivity(std::move(callback));
    if (!Flush()) Drop();
}

PresenceClient::Result IpcPresenceClient::RunCallbacks() {
    const Clock::time_point now = Clock::now();
    if (state_ == State::Disconnected && now >= nextAttempt_ && !TryConnect()) {
        nextAttempt_ = now + retryDelay_;
        retryDelay_ = std::min(retryDelay_ * 2, options_.longestRetry);
    }
    if (state_ != State::Disconnected) {
        bool ok = ReadInput() && state_ != State::Disconnected && Flush();
        if (ok && state_ == State::Handshaking && now - handshakeSent_ > options_.replyTimeout)
            ok = false;
        if (ok && inFlight_.size() > options_.maxInFlight) ok = false;
        for (auto& [nonce, command] : inFlight_)
            if (ok && now - command.sent > options_.replyTimeout) ok = false;
        if (!ok && state_ != State::Disconnected) Drop();
    }
    // Callbacks may call back into us: run them from a list of their own.
    std::vector<std::pair<Callback, Result>> due = std::move(due_);
    due_.clear();
    for (auto& [callback, result] : due)
        if (callback) callback(result);
    return state_ == State::Disconnected ? Result::NotConnected : Result::Ok;
}

}  // namespace Engine
