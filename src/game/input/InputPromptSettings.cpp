#include "game/input/InputPromptSettings.h"

#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/render/Palette.h"

namespace Zentrel {

namespace {

class Reader {
public:
    Reader(const nlohmann::json& j, const Engine::Palette& palette, const std::string& where)
        : j_(j), palette_(palette), where_(where) {}

    [[noreturn]] void Fail(const std::string& key, const std::string& what) const {
        throw std::runtime_error(where_ + ": \"" + key + "\" " + what);
    }
    void Get(const char* key, float& out) const {
        if (!j_.contains(key)) return;
        if (!j_[key].is_number()) Fail(key, "must be a number");
        out = j_[key].get<float>();
    }
    void Get(const char* key, int& out) const {
        if (!j_.contains(key)) return;
        if (!j_[key].is_number_integer()) Fail(key, "must be a whole number");
        out = j_[key].get<int>();
    }
    void Get(const char* key, std::string& out) const {
        if (!j_.contains(key)) return;
        if (!j_[key].is_string()) Fail(key, "must be a text");
        out = j_[key].get<std::string>();
    }
    void Get(const char* key, Engine::Vec2& out) const {
        if (!j_.contains(key)) return;
        const nlohmann::json& v = j_[key];
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
            Fail(key, "must be [x, y]");
        out = {v[0].get<float>(), v[1].get<float>()};
    }
    void Get(const char* key, Engine::Rgba& out) const {
        if (!j_.contains(key)) return;
        if (!j_[key].is_string()) Fail(key, "must name a colour of the palette");
        auto c = palette_.Parse(j_[key].get<std::string>());
        if (!c) Fail(key, "names no colour of the palette");
        out = *c;
    }
    void Get(const char* key, std::map<std::string, std::string>& out) const {
        if (!j_.contains(key)) return;
        if (!j_[key].is_object()) Fail(key, "must map key names to labels");
        for (const auto& [name, label] : j_[key].items()) {
            if (!label.is_string() || label.get<std::string>().empty())
                Fail(key, "gives \"" + name + "\" no label");
            out[name] = label.get<std::string>();
        }
    }

private:
    const nlohmann::json& j_;
    const Engine::Palette& palette_;
    const std::string& where_;
};

}  // namespace

InputPromptSettings InputPromptSettings::Load(const std::filesystem::path& file,
                                              const std::filesystem::path& paletteFile) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file.string() + ": cannot be read");
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object())
        throw std::runtime_error(file.string() + ": is not a JSON object");
    const Engine::Palette palette = Engine::Palette::Load(paletteFile);
    const std::string where = file.string();
    const Reader r(j, palette, where);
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
    r.Get("toolPromptGap", s.toolPromptGap);
    r.Get("toolIconSize", s.toolIconSize);
    r.Get("toolIconDistance", s.toolIconDistance);
    r.Get("brushIcon", s.brushIcon);
    r.Get("eraserIcon", s.eraserIcon);
    r.Get("toolIconColor", s.toolIconColor);
    if (!(s.size.x > 0 && s.size.y > 0)) r.Fail("size", "must be larger than nothing");
    return s;
}

const InputPromptSettings& InputPromptSettings::Shipped(const std::filesystem::path& assetDir) {
    static std::map<std::filesystem::path, std::unique_ptr<InputPromptSettings>> cache;
    auto& slot = cache[assetDir];
    if (!slot)
        slot = std::make_unique<InputPromptSettings>(
            Load(assetDir / "input" / "prompts.json", assetDir / "art" / "palette.json"));
    return *slot;
}

}  // namespace Zentrel
