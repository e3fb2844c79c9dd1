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

// Every input played in a process of its own on one player with restTail, as the harness plays
// them one after another.
std::vector<std::vector<std::string>> PlayAllApart(const std::vector<Input>& inputs,
                                                   float restTail) {
    const fs::path out = Zentrel::Fuzz::ScratchFolder() / "apart.txt";
    fs::remove(out);
    const pid_t child = fork();
    if (child == 0) {
        LevelPlayer player(restTail);
        std::ofstream file(out, std::ios::binary);
        // An empty step ends an input's steps.
        for (const Input& input : inputs) {
            for (const std::string& step : Play(player, input)) file << step << '\0';
            file << '\0';
        }
        file.close();
        _exit(file ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "played apart";
    std::vector<std::vector<std::string>> all(1);
    std::ifstream file(out, std::ios::binary);
    for (std::string step; std::getline(file, step, '\0');) {
        if (!step.empty()) all.back().push_back(step);
        else all.emplace_back();
    }
    all.pop_back();
    return all;
}

// Two things vary from one game to the next whatever came before, and are played but not
// compared: which of three characters or more the moves start from (the game shuffles them at
// every start), and where a turn that never ends has got to when the frames stop it.
bool Comparable(const std::vector<std::string>& seen) {
    return std::find(seen.begin(), seen.end(), "characters 2") != seen.end() &&
           std::none_of(seen.begin(), seen.end(),
                        [](const std::string& s) { return s.starts_with("turning"); });
}

std::vector<Input> PlayableInputs() {
    std::vector<Input> inputs = CorpusInputs();
    std::erase_if(inputs, [](const Input& i) { return !i.level; });
    return inputs;
}

// The harnesses end each step a few frames after the board rests: frames after those would
// show nothing new, so a state the harness checks is the state the player is left with. (Ending
// at the board's rest is too soon: a restart with a character lost keeps its record later.)
TEST(LevelPlayer, AStepEndsWhereTheGameRests) {
    const std::vector<Input> inputs = PlayableInputs();
    ASSERT_GE(inputs.size(), 10u);
    const std::vector<std::vector<std::string>> atRest = PlayAllApart(inputs, 0.0f);
    const std::vector<std::vector<std::string>> later = PlayAllApart(inputs, 1.0f);
    ASSERT_EQ(atRest.size(), inputs.size());
    ASSERT_EQ(later.size(), inputs.size());
    std::size_t compared = 0;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        if (!Comparable(atRest[i]) || !Comparable(later[i])) continue;
        ++compared;
        ASSERT_EQ(atRest[i].size(), later[i].size()) << inputs[i].name;
        for (std::size_t step = 0; step < atRest[i].size(); ++step)
            EXPECT_EQ(atRest[i][step], later[i][step]) << inputs[i].name << ", step " << step;
    }
    EXPECT_GE(compared, 10u);
}

TEST(LevelPlayer, AnInputAfterOthersPlaysAsOnAGameOfItsOwn) {
    const std::vector<Input> inputs = PlayableInputs();
    ASSERT_GE(inputs.size(), 10u);
    std::vector<std::vector<std::string>> alone;
    for (const Input& input : inputs) alone.push_back(PlayAlone(input));

    // Forwards and backwards: each input follows a different one the second time.
    std::vector<std::size_t> order(inputs.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::vector<std::size_t> backwards(order.rbegin(), order.rend());
    order.insert(order.end(), backwards.begin(), backwards.end());
    std::size_t compared = 0;
    LevelPlayer shared;
    for (std::size_t i : order) {
        const std::vector<std::string> seen = Play(shared, inputs[i]);
        if (!Comparable(alone[i])) continue;
        ++compared;
        ASSERT_EQ(seen.size(), alone[i].size()) << inputs[i].name;
        for (std::size_t step = 0; step < seen.size(); ++step)
            EXPECT_EQ(seen[step], alone[i][step]) << inputs[i].name << ", step " << step;
    }
    EXPECT_GE(compared, 2 * 10u);
}

}  // namespace
