#pragma once

// What every harness shares: the libFuzzer entry point and a check that stops the run with a
// message. A broken invariant is a finding just like a crash, so it aborts: libFuzzer then keeps
// the input, and the corpus replay fails on it.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <stdlib.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace Zentrel::Fuzz {

[[noreturn]] inline void Fail(const char* file, int line, const std::string& what) {
    std::fprintf(stderr, "%s:%d: invariant broken: %s\n", file, line, what.c_str());
    std::abort();
}

// A folder of this process's own for the harness's files, made once (mkdtemp) and reused by every
// input; removed when the process ends normally. In memory where the system has a folder for it:
// the writers sync every file to the disk, which a disk would make a hundred times slower.
inline const std::filesystem::path& ScratchFolder() {
    struct Folder {
        std::filesystem::path path;
        Folder() {
            std::error_code ec;
            const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                                   ? std::filesystem::path("/dev/shm")
                                                   : std::filesystem::temp_directory_path();
            std::string pattern = (base / "zentrel-fuzz-XXXXXX").string();
            std::vector<char> buffer(pattern.begin(), pattern.end());
            buffer.push_back('\0');
            if (mkdtemp(buffer.data()) == nullptr) Fail(__FILE__, __LINE__, "mkdtemp failed");
            path = buffer.data();
        }
        ~Folder() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static Folder folder;
    return folder.path;
}

// An empty subfolder of the scratch folder, emptied again on every call.
inline std::filesystem::path EmptyFolder(const std::string& name) {
    const std::filesystem::path folder = ScratchFolder() / name;
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace Zentrel::Fuzz

#define FUZZ_CHECK(condition, what)                                          \
    do {                                                                     \
        if (!(condition)) ::Zentrel::Fuzz::Fail(__FILE__, __LINE__, (what)); \
    } while (0)
