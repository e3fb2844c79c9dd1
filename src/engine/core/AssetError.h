#pragma once

#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>

namespace Engine {

// A shipped file that cannot be used, with the file's name in its message: the game ends with it
// (status 2) rather than an abort.
class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;

    // Runs a loader of one file; whatever it throws without naming the file (a JSON library's
    // type error, say) is thrown again with the file's name in front.
    template <typename Loader>
    static auto Named(const std::filesystem::path& file, Loader&& load) -> decltype(load()) {
        try {
            return std::forward<Loader>(load)();
        } catch (const std::exception& e) {
            const std::string what = e.what();
            if (what.find(file.filename().string()) != std::string::npos) throw;
            throw AssetError(file.string() + ": " + what);
        }
    }
};

}  // namespace Engine
