/*
 * Reads the achievement list from JSON and looks names up by number. Loading is all or nothing:
 * one bad entry throws and no partial catalogue is returned.
 */
#include "game/services/AchievementCatalogue.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/AssetDir.h"

namespace Zentrel {

// A linear search in file order; Load doesn't reject repeated numbers, so the first entry wins.
std::string AchievementCatalogue::NameOf(int number) const {
    for (const Entry& e : entries)
        if (e.number == number) return e.name;
    return {};
}

AchievementCatalogue AchievementCatalogue::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    // With exceptions off, bad syntax gives a discarded value, which lets the error below name the
    // file.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    // Always throws, so the code after each check may rely on it having passed.
    auto fail = [&file](const std::string& why) {
        throw std::runtime_error(file.string() + ": " + why);
    };
    if (j.is_discarded() || !j.is_object()) fail("not a JSON object");
    AchievementCatalogue c;
    auto store = j.find("store");
    if (store == j.end() || !store->is_string() || (*store != "local" && *store != "none"))
        fail("\"store\" must be \"local\" or \"none\"");
    c.store = store->get<std::string>();
    auto list = j.find("achievements");
    if (list == j.end() || !list->is_array()) fail("\"achievements\" must be an array");
    for (const auto& a : *list) {
        // A non-object entry yields end() for both lookups, so the single test below also rejects
        // it before anything is dereferenced.
        auto number = a.is_object() ? a.find("number") : a.end();
        auto name = a.is_object() ? a.find("name") : a.end();
        if (number == a.end() || !number->is_number_integer() || name == a.end() ||
            !name->is_string() || name->get<std::string>().empty())
            fail("each achievement needs a \"number\" and a \"name\"");
        c.entries.push_back({number->get<int>(), name->get<std::string>()});
    }
    return c;
}

std::filesystem::path AchievementCatalogue::DefaultFile() {
    return Engine::AssetDir::Root() / "services" / "achievements.json";
}

}  // namespace Zentrel
