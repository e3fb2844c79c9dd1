// The level harnesses play every input on one game scene, each a new start of the game on its
// level. A start that kept anything of the inputs before it (a solved level's record, a message,
// the device last used, a turn still under way) would make a finding come and go with the inputs
// run before it: every input of the level corpora must play after all the others exactly as it
// plays on a game of its own.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <sys/wait.h>
#include <unistd.h>

#include "fuzz/LevelPlay.h"

namespace {

namespace fs = std::filesystem;
using Zentrel::GameLevel;
using Zentrel::Fuzz::LevelPlayer;

struct Input {
    std::string name;
    std::optional<GameLevel> level;
    std::size_t which = 0;
};

std::vector<Input> CorpusInputs() {
    std::vector<Input> inputs;
    for (const char* harness : {"level", "entity_text"}) {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(fs::path(ZENTREL_FUZZ_CORPUS) / harness))
            if (entry.is_regular_file()) files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            std::ifstream in(file, std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(in),
                                    std::istreambuf_iterator<char>()};
            std::string error;
            inputs.push_back({std::string(harness) + "/" + file.filename().string(),
                              std::string_view(harness) == "level"
                                  ? Zentrel::Fuzz::LevelFileLevel(bytes, error)
                                  : Zentrel::Fuzz::EntityTextLevel(bytes),
                              bytes.size()});
        }
    }
    return inputs;
}

std::vector<std::string> Play(LevelPlayer& player, const Input& input) {
    std::vector<std::string> seen;
    player.Play(*input.level, input.which, &seen);
    return seen;
}

// The input as a replay of a finding plays it: first, in a process of its own.
std::vector<std::string> PlayAlone(const Input& input) {
    const fs::path out = Zentrel::Fuzz::ScratchFolder() / "alone.txt";
    fs::remove(out);
    const pid_t child = fork();
    if (child == 0) {
        LevelPlayer player;
        const std::vector<std::string> seen = Play(player, input);
        std::ofstream file(out, std::ios::binary);
        for (const std::string& step : seen) file << step << '\0';
        file.close();
        _exit(file ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << input.name << " alone";
    std::vector<std::string> seen;
    std::ifstream file(out, std::ios::binary);
    for (std::string step; std::getline(file, step, '\0');) seen.push_back(step);
    return seen;
}

TEST(LevelPlayer, AnInputAfterOthersPlaysAsOnAGameOfItsOwn) {
    std::vector<Input> inputs = CorpusInputs();
    std::erase_if(inputs, [](const Input& i) { return !i.level; });
    ASSERT_GE(inputs.size(), 10u);
    std::vector<std::vector<std::string>> alone;
    for (const Input& input : inputs) alone.push_back(PlayAlone(input));

    // Forwards and backwards: each input follows a different one the second time.
    std::vector<std::size_t> order(inputs.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::vector<std::size_t> backwards(order.rbegin(), order.rend());
    order.insert(order.end(), backwards.begin(), backwards.end());
    // Two things vary from one game to the next whatever came before, and are played but not
    // compared: which of three characters or more the moves start from (the game shuffles them
    // at every start), and where a turn that never ends has got to when the frames stop it.
    auto comparable = [](const std::vector<std::string>& seen) {
        return std::find(seen.begin(), seen.end(), "characters 2") != seen.end() &&
               std::none_of(seen.begin(), seen.end(),
                            [](const std::string& s) { return s.starts_with("turning"); });
    };
    std::size_t compared = 0;
    LevelPlayer shared;
    for (std::size_t i : order) {
        const std::vector<std::string> seen = Play(shared, inputs[i]);
        if (!comparable(alone[i])) continue;
        ++compared;
        ASSERT_EQ(seen.size(), alone[i].size()) << inputs[i].name;
        for (std::size_t step = 0; step < seen.size(); ++step)
            EXPECT_EQ(seen[step], alone[i][step]) << inputs[i].name << ", step " << step;
    }
    EXPECT_GE(compared, 2 * 10u);
}

}  // namespace
