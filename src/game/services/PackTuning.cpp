/*
 * Fills the pack texts from JSON and keeps one loaded copy for each asset folder. Shipped builds
 * the file path and calls Load on the first request for a folder, then hands out the stored
 * object. Load throws at the first key it cannot take, so a half-filled PackTuning is never
 * returned.
 */
#include "game/services/PackTuning.h"

#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace Zentrel {

PackTuning PackTuning::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file.string() + ": cannot be read");
    // With exceptions turned off, malformed JSON gives a discarded value, which is not an object,
    // so it ends in the same throw as a missing "page".
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_object() || !j.contains("page") || !j["page"].is_object())
        throw std::runtime_error(file.string() + ": must be an object with a \"page\"");
    // An empty string passes; a missing key or a value of another type throws. This covers
    // "folder" too, so its "packs" default never stands in for a missing key.
    auto text = [&file](const nlohmann::json& o, const char* key, std::string& out) {
        auto it = o.find(key);
        if (it == o.end() || !it->is_string())
            throw std::runtime_error(file.string() + ": \"" + key + "\" must be a text");
        out = it->get<std::string>();
    };
    PackTuning t;
    text(j, "folder", t.folder);
    text(j, "finished", t.finished);
    text(j, "refused", t.refused);
    text(j, "leftOut", t.leftOut);
    text(j, "made", t.made);
    text(j, "cannotMake", t.cannotMake);
    text(j, "noneChosen", t.noneChosen);
    text(j, "defaultTitle", t.defaultTitle);
    text(j, "defaultAuthor", t.defaultAuthor);
    const nlohmann::json& p = j["page"];
    text(p, "title", t.page.title);
    text(p, "empty", t.page.empty);
    text(p, "progress", t.page.progress);
    text(p, "play", t.page.play);
    text(p, "close", t.page.close);
    text(p, "shipped", t.page.shipped);
    text(p, "open", t.page.open);
    text(p, "pick", t.page.pick);
    text(p, "picked", t.page.picked);
    text(p, "make", t.page.make);
    return t;
}

const PackTuning& PackTuning::Shipped(const std::filesystem::path& assetDir) {
    static std::map<std::filesystem::path, std::unique_ptr<PackTuning>> cache;
    auto& slot = cache[assetDir];
    // When Load throws, the slot stays null and the next call reads the file again. After a
    // success, later changes to the file are not seen.
    if (!slot) slot = std::make_unique<PackTuning>(Load(assetDir / "tuning" / "packs.json"));
    return *slot;
}

}  // namespace Zentrel
