#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestFolder.h"
#include "engine/core/AssetDir.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// An installed game (prefix/bin/zentrel beside prefix/share/zentrel) reads its own data; a build,
// or a share/zentrel that holds no catalogue, falls back to the source tree; the environment wins.
TEST(AssetDirTest, TheInstalledFolderBesideTheProgramIsFound) {
    const fs::path prefix = Zentrel::Testing::MakeTestFolder("zentrel-assetdir");
    fs::create_directories(prefix / "bin");
    fs::create_directories(prefix / "share" / "zentrel");
    const fs::path exe = prefix / "bin" / "zentrel";

    EXPECT_EQ(AssetDir::Resolve(exe, nullptr), fs::path(ZENTREL_ASSET_DIR));
    std::ofstream(prefix / "share" / "zentrel" / "catalogue.json") << "{}";
    EXPECT_EQ(AssetDir::Resolve(exe, nullptr), prefix / "share" / "zentrel");
    EXPECT_EQ(AssetDir::Resolve(exe, "/elsewhere"), fs::path("/elsewhere"));
    EXPECT_EQ(AssetDir::Resolve(exe, ""), prefix / "share" / "zentrel");
    EXPECT_EQ(AssetDir::Resolve({}, nullptr), fs::path(ZENTREL_ASSET_DIR));
    fs::remove_all(prefix);
}

TEST(AssetDirTest, TheTestProgramIsItsOwnExecutable) {
    EXPECT_EQ(AssetDir::Executable().filename(), "test_engine_core");
}

}  // namespace
}  // namespace Engine
