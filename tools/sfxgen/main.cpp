// sfxgen: renders the game's sound recipes into WAV clips, and checks clips.
//
//   sfxgen RECIPES CLIPS   renders every recipe (a folder of .json files, or one file) into CLIPS
//   sfxgen --check CLIPS   checks every .wav in CLIPS
//
// Both print one line per clip and exit with 1 when any clip fails its checks.

#include <algorithm>
#include <exception>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "ClipCheck.h"
#include "RecipeReader.h"
#include "Renderer.h"
#include "WavFile.h"

namespace fs = std::filesystem;
using namespace Sfxgen;

namespace {

int Usage() {
    std::cerr << "usage: sfxgen RECIPES CLIPS   (RECIPES: a folder of .json recipes, or one)\n"
                 "       sfxgen --check CLIPS\n";
    return 2;
}

std::vector<fs::path> RecipeFiles(const fs::path& from) {
    if (!fs::is_directory(from)) return {from};
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(from)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json" &&
            entry.path().filename() != RecipeReader::kPaletteFile) {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

int Generate(const fs::path& recipes, const fs::path& clips) {
    std::vector<Recipe> all;
    std::set<std::string> names;
    nlohmann::json palette =
        RecipeReader::ReadPalette(fs::is_directory(recipes) ? recipes : recipes.parent_path());
    for (const fs::path& file : RecipeFiles(recipes)) {
        for (Recipe& recipe : RecipeReader::ReadFile(file, palette)) {
            if (!names.insert(recipe.file).second) {
                std::cerr << file.string() << ": a second recipe makes " << recipe.file << ".wav\n";
                return 1;
            }
            all.push_back(std::move(recipe));
        }
    }
    if (all.empty()) {
        std::cerr << recipes.string() << ": no recipes\n";
        return 1;
    }
    fs::create_directories(clips);
    int failed = 0;
    for (const Recipe& recipe : all) {
        WavFile wav;
        wav.sampleRate = recipe.sampleRate;
        wav.loop = recipe.loop;
        wav.samples = WavFile::Quantise(Renderer::Render(recipe));
        std::string name = recipe.file + ".wav";
        wav.Save(clips / name);
        ClipReport report = ClipCheck::Analyse(wav, name);
        if (!report.Ok()) ++failed;
        std::cout << ClipCheck::Line(report) << "\n";
    }
    // A clip whose recipe has gone is not removed here, only pointed out.
    if (fs::is_directory(recipes)) {
        for (const auto& entry : fs::directory_iterator(clips)) {
            if (entry.path().extension() == ".wav" && !names.count(entry.path().stem().string())) {
                std::cout << "note  " << entry.path().filename().string()
                          << " is made by no recipe\n";
            }
        }
    }
    std::cout << all.size() << " clips written, " << failed << " failed\n";
    return failed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() != 2) return Usage();
    try {
        if (args[0] == "--check") return ClipCheck::CheckFolder(args[1], std::cout) == 0 ? 0 : 1;
        if (args[0].starts_with("-")) return Usage();
        return Generate(args[0], args[1]);
    } catch (const std::exception& error) {
        std::cerr << "sfxgen: " << error.what() << "\n";
        return 1;
    }
}
