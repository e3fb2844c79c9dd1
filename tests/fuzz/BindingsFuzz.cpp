// The player's chosen keys (bindings.json), read by BindingOverrides when the game starts and put
// on the action asset when the input is built. A file either reads, and then every choice it
// keeps is on its binding, none of them clashing, and it writes back to a file that reads the
// same; or it is damaged, kept byte for byte as ".damaged", and nothing is applied.

#include <fstream>
#include <iterator>
#include <memory>

#include "engine/input/InputAction.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputActionMap.h"
#include "engine/input/InputSystem.h"
#include "fuzz/FuzzCheck.h"
#include "game/input/BindingOverrides.h"
#include "game/input/InputMaster.h"

using Zentrel::BindingOverrides;

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string EffectivePath(Engine::InputActionAsset& asset, const BindingOverrides::Saved& s) {
    const size_t slash = s.binding.action.find('/');
    auto* map = asset.FindActionMap(s.binding.action.substr(0, slash));
    auto* action = map ? map->FindAction(s.binding.action.substr(slash + 1)) : nullptr;
    if (!action) return {};
    for (const auto& b : action->bindings())
        if (b.path == s.binding.path) return b.effectivePath();
    return {};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Engine::InputSystem input;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const fs::path folder = Zentrel::Fuzz::EmptyFolder("bindings");
    const fs::path file = folder / BindingOverrides::kFileName;
    const fs::path damaged = fs::path(file).concat(BindingOverrides::kDamagedSuffix);
    std::ofstream(file, std::ios::binary) << text;

    // The action asset is read once for the process (reading it is most of a run); each start
    // of the game takes it back to its own bindings first, as a new one would have them.
    static const auto controls =
        std::make_unique<Zentrel::InputMaster>(input, Zentrel::InputMaster::DefaultAssetPath());
    controls->asset().RemoveAllBindingOverrides();
    BindingOverrides::Open(folder);
    BindingOverrides::Apply(controls->asset());
    if (fs::exists(damaged)) {
        FUZZ_CHECK(ReadAll(damaged) == text, "the .damaged copy is not the damaged file");
        FUZZ_CHECK(BindingOverrides::saved().empty(), "a damaged file left choices behind");
    }
    for (const auto& s : BindingOverrides::saved())
        FUZZ_CHECK(EffectivePath(controls->asset(), s) == s.path,
                   "a kept choice is not on its binding: " + s.binding.action + " " + s.path);
    FUZZ_CHECK(ReadAll(file) == text, "reading the file changed it");

    // What is held writes back to a file that a new run reads to the same choices.
    const std::string written = BindingOverrides::Serialize();
    std::ofstream(file, std::ios::binary | std::ios::trunc) << written;
    const auto held = BindingOverrides::saved();
    controls->asset().RemoveAllBindingOverrides();
    BindingOverrides::Open(folder);
    BindingOverrides::Apply(controls->asset());
    FUZZ_CHECK(BindingOverrides::saved() == held, "reloading changed the choices: " + written);
    BindingOverrides::Close();
    return 0;
}
