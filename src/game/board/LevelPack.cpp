/*
 * Reads and writes level packs as JSON text and derives the key for their records. Load bounds the
 * file's size and hands its text to Parse, which checks the heading first and then reads the
 * levels one by one through GameLevel::FromJson. A fault in the heading refuses the pack, whereas
 * a bad level is only noted in refused. Text and Key both work from GameLevel::ToJson, so a change
 * to that output changes the files and the keys alike.
 */
#include "game/board/LevelPack.h"

#include <cstdint>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/prefs/RegularFile.h"

namespace Zentrel {

namespace {

std::optional<LevelPack> Fail(std::string& error, const std::string& source,
                              const std::string& what) {
    error = source + ": " + what;
    return std::nullopt;
}

bool ValidText(const nlohmann::json& j, std::size_t max) {
    if (!j.is_string()) return false;
    const std::string& s = j.get_ref<const std::string&>();
    if (s.size() > max * 4) return false;
    // Bytes are compared as unsigned because a plain char may be signed; the bytes of accented
    // UTF-8 letters would then be negative and count as control characters.
    for (unsigned char c : s)
        if (c < 0x20 || c == 0x7F) return false;  // one line of text, no control characters
    return true;
}

}  // namespace

std::optional<LevelPack> LevelPack::Parse(const std::string& text, const std::string& source,
                                          std::string& error) {
    if (text.size() > kMaxFileSize)
        return Fail(error, source, "larger than " + std::to_string(kMaxFileSize / 1024) + " KiB");
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        std::string why = e.what();
        // The library's messages open with a bracketed tag such as
        // "[json.exception.parse_error.101] "; only the readable part after it goes into the
        // error.
        if (const auto at = why.find("] "); at != std::string::npos) why.erase(0, at + 2);
        return Fail(error, source, "not valid JSON (" + why + ")");
    }
    if (!j.is_object()) return Fail(error, source, "a pack must be a JSON object");
    const auto version = j.find("version");
    if (version == j.end() || !version->is_number_integer())
        return Fail(error, source, "field \"version\" must be a whole number");
    // Compared in 64 bits so that a large number cannot be narrowed into a match: 4294967297 cut
    // to 32 bits would read as 1.
    if (version->get<std::int64_t>() != kVersion)
        return Fail(error, source,
                    "it is a pack of version " + version->dump() + "; this game reads version " +
                        std::to_string(kVersion));
    LevelPack pack;
    for (auto [name, field] : {std::pair{"title", &pack.title}, {"author", &pack.author}}) {
        const auto it = j.find(name);
        if (it == j.end() || !ValidText(*it, kMaxTextLength))
            return Fail(error, source,
                        std::string("field \"") + name + "\" must be one line of text of at most " +
                            std::to_string(kMaxTextLength) + " characters");
        *field = it->get<std::string>();
    }
    // An empty title and one made only of spaces both end here, while an empty author is accepted.
    if (pack.title.find_first_not_of(' ') == std::string::npos)
        return Fail(error, source, "field \"title\" is empty; a pack needs a title");
    const auto levels = j.find("levels");
    if (levels == j.end() || !levels->is_array() || levels->empty())
        return Fail(error, source, "field \"levels\" must be a list of at least one level");
    if (levels->size() > kMaxLevels)
        return Fail(error, source,
                    "it holds " + std::to_string(levels->size()) +
                        " levels; a pack holds at most " + std::to_string(kMaxLevels));
    // Names count from 1 by place in the file, not in the pack. If the second of three levels is
    // refused, levels holds two entries, the last of them the file's level 3, and the reason
    // speaks of "level 2".
    for (std::size_t i = 0; i < levels->size(); ++i) {
        std::string why;
        const std::string name = "level " + std::to_string(i + 1);
        if (auto level = GameLevel::FromJson((*levels)[i], name, why))
            pack.levels.push_back(std::move(*level));
        else
            pack.refused.push_back(why);
    }
    // The list had at least one entry and each entry lands in levels or in refused, so front() has
    // an element here.
    if (pack.levels.empty())
        return Fail(error, source, "none of its levels can be read (" + pack.refused.front() + ")");
    return pack;
}

std::optional<LevelPack> LevelPack::Load(const std::filesystem::path& file, std::string& error) {
    const Engine::RegularFile::Result read = Engine::RegularFile::Read(file, kMaxFileSize);
    if (!read.ok()) return Fail(error, file.string(), read.problem);
    return Parse(read.text, file.string(), error);
}

std::string LevelPack::Text() const {
    nlohmann::json head{{"version", kVersion}, {"title", title}, {"author", author}};
    // The library throws here when title or author is not valid UTF-8.
    std::string text = head.dump();
    text.pop_back();  // the closing brace: the levels follow, one a line
    text += ",\"levels\":[\n";
    // The last level gets no comma, as JSON allows none before the closing bracket. A pack without
    // levels still gives valid JSON, but Parse refuses it.
    for (std::size_t i = 0; i < levels.size(); ++i)
        text += levels[i].ToJson().dump() + (i + 1 < levels.size() ? ",\n" : "\n");
    return text + "]}\n";
}

std::string LevelPack::Key() const {
    // FNV-1a over the levels as their files hold them.
    std::uint64_t h = 0xcbf29ce484222325ull;
    // Each level is taken by value because its solution is cleared before hashing. The order of
    // the levels counts, and so does any field ToJson writes: changing that output gives existing
    // packs new keys, under which their old records are not found.
    for (GameLevel level : levels) {
        level.designerSolution.clear();  // a solution added later keeps the records
        for (unsigned char c : level.ToJson().dump() + "\n") h = (h ^ c) * 0x100000001b3ull;
    }
    // Sixteen hexadecimal digits, padded with zeros so that the digest has one fixed length, and
    // the terminating null.
    char digest[17];
    std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(h));
    return title + " / " + author + " / " + digest;
}

}  // namespace Zentrel
