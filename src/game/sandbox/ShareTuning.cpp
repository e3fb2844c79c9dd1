/*
 * Reads the share settings from a JSON file into a ShareTuning that starts out with the struct's
 * defaults. Load works through the verdict, message and panel sections with one reader each and
 * checks the two values that have a limited range. Shipped keeps the result for each asset folder,
 * so the files are not read again, and Fill puts values into the texts.
 */
#include "game/sandbox/ShareTuning.h"

#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/render/Palette.h"
#include "game/utils/StringUtils.h"
#include "game/utils/TuningReader.h"

namespace Zentrel {

ShareTuning ShareTuning::Load(const std::filesystem::path& file,
                              const std::filesystem::path& paletteFile) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file.string() + ": cannot be read");
    // With exceptions turned off, the parser returns a discarded value for malformed text, which
    // lets the next check throw an error that names the file.
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded()) throw std::runtime_error(file.string() + ": is not JSON");
    // A bare number or an array is valid JSON too, but has no named sections to read.
    if (!j.is_object()) throw std::runtime_error(file.string() + " must be an object");
    // Loaded only after the settings file has passed its checks, so a fault in that file is
    // reported first.
    const Engine::Palette palette = Engine::Palette::Load(paletteFile);
    const TuningReader r(j, palette, file.string());
    ShareTuning t;
    const TuningReader v = r.In("verdict");
    v.Get("y", t.verdict.y);
    v.Get("fontSize", t.verdict.fontSize);
    v.Get("color", t.verdict.color);
    v.Get("unsolvableColor", t.verdict.unsolvableColor);
    v.Get("timeLimit", t.verdict.timeLimit);
    // The negated form also refuses NaN, for which both comparisons are false. 0 is refused and 60
    // is accepted. The check runs on the default of 5 as well when the field is missing.
    if (!(t.verdict.timeLimit > 0 && t.verdict.timeLimit <= 60))
        throw std::runtime_error(file.string() +
                                 ": verdict: \"timeLimit\" must be more than 0 and at most 60 s");
    v.Get("checkingDelay", t.verdict.checkingDelay);
    v.Get("solvable", t.verdict.solvable);
    v.Get("solvableOne", t.verdict.solvableOne);
    v.Get("unsolvable", t.verdict.unsolvable);
    v.Get("unsolvableOne", t.verdict.unsolvableOne);
    v.Get("checking", t.verdict.checking);
    v.Get("tooLong", t.verdict.tooLong);
    v.Get("notReady", t.verdict.notReady);

    // None of the message texts has a default in the struct, so a key left out here leaves that
    // text empty.
    const TuningReader m = r.In("message");
    m.Get("y", t.message.y);
    m.Get("fontSize", t.message.fontSize);
    m.Get("color", t.message.color);
    m.Get("errorColor", t.message.errorColor);
    m.Get("showTime", t.message.showTime);
    m.Get("copied", t.message.copied);
    m.Get("cannotCopy", t.message.cannotCopy);
    m.Get("copyRefused", t.message.copyRefused);
    m.Get("pasted", t.message.pasted);
    m.Get("emptyClipboard", t.message.emptyClipboard);
    m.Get("cannotPaste", t.message.cannotPaste);
    m.Get("cannotOpen", t.message.cannotOpen);
    m.Get("opened", t.message.opened);
    m.Get("deleted", t.message.deleted);

    const TuningReader p = r.In("panel");
    p.Get("size", t.panel.size);
    p.Get("titleInset", t.panel.titleInset);
    p.Get("firstRowInset", t.panel.firstRowInset);
    p.Get("footInset", t.panel.footInset);
    p.Get("title", t.panel.title);
    p.Get("titleFontSize", t.panel.titleFontSize);
    p.Get("empty", t.panel.empty);
    p.Get("rowCount", t.panel.rowCount);
    // The headless tokens name the rows open1 to open4 and so on.
    if (t.panel.rowCount < 1 || t.panel.rowCount > 4)
        throw std::runtime_error(file.string() + ": panel: \"rowCount\" must be 1 to 4");
    p.Get("rowHeight", t.panel.rowHeight);
    p.Get("rowWidth", t.panel.rowWidth);
    p.Get("screenMargin", t.panel.screenMargin);
    p.Get("nameFontSize", t.panel.nameFontSize);
    p.Get("buttonSize", t.panel.buttonSize);
    p.Get("buttonFontSize", t.panel.buttonFontSize);
    p.Get("open", t.panel.open);
    p.Get("play", t.panel.play);
    // The JSON key and the member differ because delete is a reserved word in C++.
    p.Get("delete", t.panel.remove);
    p.Get("confirmDelete", t.panel.confirmDelete);
    p.Get("close", t.panel.close);
    p.Get("older", t.panel.older);
    p.Get("newer", t.panel.newer);
    p.Get("textColor", t.panel.textColor);
    p.Get("dimColor", t.panel.dimColor);
    p.Get("dangerColor", t.panel.dangerColor);
    p.Get("thumbnailSize", t.panel.thumbnailSize);
    p.Get("thumbnailGap", t.panel.thumbnailGap);
    p.Get("thumbnailBacking", t.panel.thumbnailBacking);
    p.Get("thumbnailTile", t.panel.thumbnailTile);
    p.Get("rightCharacterIcon", t.panel.rightCharacterIcon);
    p.Get("rightCharacterColor", t.panel.rightCharacterColor);
    return t;
}

// Returns a reference that stays valid for the rest of the run, since entries are never removed or
// replaced. The key is the path as spelled, so "assets" and "./assets" are loaded separately. If
// Load throws, the slot stays null and the next call tries again.
const ShareTuning& ShareTuning::Shipped(const std::filesystem::path& assetDir) {
    static std::map<std::filesystem::path, std::unique_ptr<ShareTuning>> cache;
    auto& slot = cache[assetDir];
    if (!slot)
        slot = std::make_unique<ShareTuning>(
            Load(assetDir / "sandbox" / "share.json", assetDir / "art" / "palette.json"));
    return *slot;
}

// The key is given without braces: "Solvable in {n} moves" with key "n" and value "12" becomes
// "Solvable in 12 moves".
std::string ShareTuning::Fill(std::string text, const std::string& key, const std::string& value) {
    return Halvek::Utils::StringUtils::Fill(std::move(text), key, value);
}

}  // namespace Zentrel
