/*
 * Loads named colours from JSON and turns colour text into values. Load reads the plain file and
 * then the variant over it. Read resolves entries with Parse, which looks names up in the same map
 * that Read is filling, so a name counts as known only once its own entry has been resolved.
 */
#include "engine/render/Palette.h"

#include <charconv>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/FloatText.h"

namespace Engine {

namespace {

// Six digits leave the alpha at 1. Both characters of a pair must be consumed, so "1g" fails;
// "ff8000" gives 1, 0.502, 0, 1.
std::optional<Rgba> ParseHex(std::string_view hex) {
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    float ch[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < hex.size() / 2; ++i) {
        unsigned v = 0;
        auto [p, ec] = std::from_chars(hex.data() + 2 * i, hex.data() + 2 * i + 2, v, 16);
        if (ec != std::errc() || p != hex.data() + 2 * i + 2) return std::nullopt;
        ch[i] = static_cast<float>(v) / 255.0f;
    }
    return Rgba{ch[0], ch[1], ch[2], ch[3]};
}

}  // namespace

Palette Palette::Load(const std::filesystem::path& file) {
    Palette p;
    p.Read(file);
    if (!variant.empty()) {
        const std::filesystem::path other = file.parent_path() / variant;
        // A variant that does not exist is passed over, but one that exists and is malformed
        // throws like the first file.
        if (other != file && std::filesystem::exists(other)) p.Read(other);
    }
    return p;
}

void Palette::Read(const std::filesystem::path& file) {
    Palette& p = *this;
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file.string() + ": cannot be read");
    // With exceptions off, a syntax error comes back as a discarded value and ends in the same
    // runtime_error as a wrong shape.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.contains("colors") || !j["colors"].is_object())
        throw std::runtime_error(file.string() + ": expected {\"colors\": {...}}");
    // Entries may name earlier ones, so read in file order until nothing new resolves.
    std::map<std::string, std::string> pending;
    for (auto& [name, value] : j["colors"].items()) {
        if (!value.is_string())
            throw std::runtime_error(file.string() + ": " + name + " is not a string");
        pending[name] = value.get<std::string>();
    }
    // With a = "b" and b = "#ffffff", the first pass skips a and sets b, the second sets a. A pass
    // removes an entry or throws, so two names that refer to each other cannot loop forever.
    while (!pending.empty()) {
        bool progress = false;
        for (auto it = pending.begin(); it != pending.end();) {
            if (auto c = p.Parse(it->second)) {
                p.colors_[it->first] = *c;
                it = pending.erase(it);
                progress = true;
            } else {
                ++it;
            }
        }
        if (!progress)
            throw std::runtime_error(file.string() + ": colour " + pending.begin()->first + " (\"" +
                                     pending.begin()->second + "\") cannot be read");
    }
}

std::optional<Rgba> Palette::Find(std::string_view name) const {
    auto it = colors_.find(name);
    if (it == colors_.end()) return std::nullopt;
    return it->second;
}

std::optional<Rgba> Palette::Parse(std::string_view text) const {
    float alphaScale = 1.0f;
    if (auto at = text.find('@'); at != std::string_view::npos) {
        std::string_view num = text.substr(at + 1);
        auto [p, ec] = FloatText::Parse(num.data(), num.data() + num.size(), alphaScale);
        // The number must run to the end of the text, so a second '@' makes it malformed.
        if (ec != std::errc() || p != num.data() + num.size()) return std::nullopt;
        text = text.substr(0, at);
    }
    std::optional<Rgba> c = !text.empty() && text[0] == '#' ? ParseHex(text.substr(1)) : Find(text);
    if (c) c->a *= alphaScale;
    return c;
}

}  // namespace Engine
