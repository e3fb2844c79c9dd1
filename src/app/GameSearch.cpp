#include "app/GameSearch.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "headless/HeadlessGame.h"

namespace Zentrel::App {

namespace {

constexpr char kDirections[] = {'U', 'D', 'L', 'R'};

const char* Token(char d) {
    return d == 'U' ? "up" : d == 'D' ? "down" : d == 'L' ? "left" : "right";
}

struct Node {
    std::string path;  // the inputs, as 'U', 'D', 'L', 'R'
    std::string key;
    std::uint64_t ways = 0;
};

std::uint64_t SaturatingAdd(std::uint64_t a, std::uint64_t b) {
    return a > std::numeric_limits<std::uint64_t>::max() - b
               ? std::numeric_limits<std::uint64_t>::max()
               : a + b;
}

// The game, driven to any state of the search by undoing back to a common prefix and playing on.
class Walker {
public:
    Walker(const GameContent& content, const GameLevel& level, std::filesystem::path dataDir,
           float frame)
        : content(content), level(level), dataDir(std::move(dataDir)), frame(frame) {
        Fresh();
    }

    HeadlessGame& game() { return *game_; }
    const std::string& path() const { return path_; }

    // Plays one input; answers whether the game took it as a turn.
    bool Play(char d) {
        const int before = game_->UndoDepth();
        game_->Move(d);
        settled_ = game_->Settle();
        if (game_->UndoDepth() == before && game_->solvedCount() == 0) return false;
        path_ += d;
        return true;
    }
    bool settled() const { return settled_; }

    // Brings the game to the state after `target`, whose key is known.
    void GoTo(const std::string& target, const std::string& key) {
        const bool prefix =
            path_.size() <= target.size() && target.compare(0, path_.size(), path_) == 0;
        if (!usable_ || (!prefix && !settled_)) Fresh();
        while (path_.size() > target.size() || target.compare(0, path_.size(), path_) != 0) {
            game_->Undo();
            game_->Settle();
            path_.pop_back();
        }
        while (path_.size() < target.size()) {
            if (!Play(target[path_.size()]))
                throw std::runtime_error("the game refused a turn it took before");
        }
        if (game_->StateKey() != key) {
            // Undo must restore the state exactly; if it did not, play the path again from the
            // start, and refuse to go on if even that differs.
            Fresh();
            for (char d : target) Play(d);
            if (game_->StateKey() != key)
                throw std::runtime_error("the game does not replay " + target + " the same way");
        }
    }

    // After a solved turn the level moves on; nothing can be undone from there.
    void Spoil() { usable_ = false; }

private:
    void Fresh() {
        game_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
        std::filesystem::create_directories(dataDir, ec);
        game_ = std::make_unique<HeadlessGame>(content, dataDir, level, std::nullopt,
                                               std::vector<float>{frame});
        path_.clear();
        usable_ = true;
        settled_ = true;
    }

    const GameContent& content;
    const GameLevel& level;
    std::filesystem::path dataDir;
    float frame;
    std::unique_ptr<HeadlessGame> game_;
    std::string path_;
    bool usable_ = true;
    bool settled_ = true;
};

}  // namespace

GameSearchReport GameSearch::Run(const GameContent& content, const GameLevel& level,
                                 const std::filesystem::path& dataDir, float frameSeconds) {
    GameSearchReport report;
    Walker walker(content, level, dataDir, frameSeconds);
    std::vector<Node> layer{{"", walker.game().StateKey(), 1}};
    std::unordered_map<std::string, int> firstDepth{{layer[0].key, 0}};
    for (int depth = 0; !layer.empty(); ++depth) {
        // Neighbours in path order share long prefixes: few undos between them.
        std::sort(layer.begin(), layer.end(),
                  [](const Node& a, const Node& b) { return a.path < b.path; });
        std::vector<Node> next;
        std::unordered_map<std::string, std::size_t> inNext;
        std::uint64_t solvedWays = 0;
        for (const Node& node : layer) {
            for (char d : kDirections) {
                walker.GoTo(node.path, node.key);
                if (!walker.Play(d)) continue;
                if (walker.game().solvedCount() > 0) {
                    if (solvedWays == 0) report.solution = node.path + d;
                    solvedWays = SaturatingAdd(solvedWays, node.ways);
                    walker.Spoil();
                    continue;
                }
                if (!walker.settled()) {
                    walker.Spoil();  // handed round for ever: the attempt cannot go on
                    continue;
                }
                const std::string key = walker.game().StateKey();
                // A dead character ends the attempt; the game takes no turn from there.
                if (walker.game().AnyCharacterDead()) continue;
                if (auto it = inNext.find(key); it != inNext.end()) {
                    next[it->second].ways = SaturatingAdd(next[it->second].ways, node.ways);
                    continue;
                }
                if (firstDepth.contains(key)) continue;
                firstDepth.emplace(key, depth + 1);
                inNext.emplace(key, next.size());
                next.push_back({node.path + d, key, node.ways});
            }
        }
        if (solvedWays > 0) {
            report.shortest = depth + 1;
            report.shortestCount = solvedWays;
            break;
        }
        layer = std::move(next);
    }
    report.states = firstDepth.size();
    std::string tokens;
    for (char d : report.solution) {
        if (!tokens.empty()) tokens += ",";
        tokens += Token(d);
    }
    report.solution = tokens;
    return report;
}

}  // namespace Zentrel::App
