/*
 * Reads the prompts' look and placement from a JSON file, with a palette loaded beside it for the
 * reader that fills the fields. Load does the reading afresh on each call; Shipped wraps it in a
 * cache that lives as long as the process, one entry per asset folder.
 */
#include "game/input/InputPromptSettings.h"

#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/render/Palette.h"
#include "game/utils/TuningReader.h"

namespace Zentrel {

InputPromptSettings InputPromptSettings::Load(const std::filesystem::path& file,
                                              const std::filesystem::path& paletteFile) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file.string() + ": cannot be read");
    // With exceptions turned off, a syntax error yields a discarded value, so broken JSON and JSON
    // of another kind end in the same message below.
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object())
        throw std::runtime_error(file.string() + ": is not a JSON object");
    const Engine::Palette palette = Engine::Palette::Load(paletteFile);
    const std::string where = file.string();
    const TuningReader r(j, palette, where);
    InputPromptSettings s;
    r.Get("keyCap", s.keyCaps.cap);
    r.Get("wideKeyCap", s.keyCaps.wideCap);
    r.Get("keyLabels", s.keyCaps.labels);
    r.Get("labelColor", s.labelColor);
    r.Get("labelFontSize", s.labelFontSize);
    r.Get("worldLabelFontSize", s.worldLabelFontSize);
    r.Get("labelOffset", s.labelOffset);
    r.Get("worldLabelOffset", s.worldLabelOffset);
    r.Get("size", s.size);
    r.Get("menuOffset", s.menuOffset);
    r.Get("topButtonOffset", s.topButtonOffset);
    r.Get("sideButtonOffset", s.sideButtonOffset);
    r.Get("heartPromptDistance", s.heartPromptDistance);
    r.Get("heartPromptScale", s.heartPromptScale);
    r.Get("areaPromptGap", s.areaPromptGap);
    r.Get("toolPromptFirst", s.toolPromptFirst);
    r.Get("toolPromptGap", s.toolPromptGap);
    r.Get("toolIconSize", s.toolIconSize);
    r.Get("toolIconDistance", s.toolIconDistance);
    r.Get("brushIcon", s.brushIcon);
    r.Get("eraserIcon", s.eraserIcon);
    r.Get("toolIconColor", s.toolIconColor);
    // Both sides must be above zero: {84, 0} is refused as well as {-1, 48}.
    if (!(s.size.x > 0 && s.size.y > 0)) r.Fail("size", "must be larger than nothing");
    return s;
}

// The reference stays good because entries are never erased or replaced; edits to the files after
// the first call go unseen. If Load throws, the slot stays empty and the next call tries again.
const InputPromptSettings& InputPromptSettings::Shipped(const std::filesystem::path& assetDir) {
    static std::map<std::filesystem::path, std::unique_ptr<InputPromptSettings>> cache;
    auto& slot = cache[assetDir];
    if (!slot)
        slot = std::make_unique<InputPromptSettings>(
            Load(assetDir / "input" / "prompts.json", assetDir / "art" / "palette.json"));
    return *slot;
}

}  // namespace Zentrel
