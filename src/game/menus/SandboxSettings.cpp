/*
 * Reads the editor's JSON settings into one struct, with a palette file loaded beside it for the
 * colours. Load starts from the struct's defaults and fills it section by section, each through a
 * TuningReader labelled with its place in the file, checking limits as it goes. The entry list is
 * required, while whole sections such as sounds or panel may be left out. Shipped calls Load once
 * per asset folder and shares the result. The code after a Fail counts on that call not returning.
 */
#include "game/menus/SandboxSettings.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/render/Palette.h"
#include "game/utils/TuningReader.h"

namespace Zentrel {

SandboxSettings SandboxSettings::Load(const std::filesystem::path& file,
                                      const std::filesystem::path& paletteFile) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file.string() + ": cannot be read");
    // With exceptions off, malformed JSON comes back as a discarded value, so the test below gives
    // it the same error, with the file named, as a top-level array or number.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object())
        throw std::runtime_error(file.string() + ": is not a JSON object");
    const Engine::Palette palette = Engine::Palette::Load(paletteFile);
    const std::string where = file.string();
    SandboxSettings s;
    TuningReader r(j, palette, where);
    // An empty list is refused here because back() further down needs at least one entry.
    if (!j.contains("entries") || !j["entries"].is_array() || j["entries"].empty())
        r.Fail("entries", "must be a list of the editor's piece entries");
    for (const auto& e : j["entries"]) {
        if (!e.is_object()) r.Fail("entries", "must hold objects");
        // The label counts the entries already stored, so numbering starts at 0: the third entry
        // is labelled entry 2.
        TuningReader er(e, palette, where + ": entry " + std::to_string(s.entries.size()));
        Entry entry;
        er.Get("typeName", entry.typeName);
        er.Get("template", entry.templateId);
        er.Get("willPlaceOut", entry.willPlaceOut);
        er.Get("modeChanger", entry.modeChanger);
        er.Get("icon", entry.icon);
        er.Get("iconColor", entry.iconColor);
        er.Get("modeOnSprite", entry.modeOnSprite);
        er.Get("modeOffSprite", entry.modeOffSprite);
        if (entry.typeName.empty()) er.Fail("typeName", "is missing");
        // A mode changer may lack a template; an entry of another kind has to name one.
        if (!entry.modeChanger && entry.templateId.empty()) er.Fail("template", "is missing");
        s.entries.push_back(entry);
    }
    if (!s.entries.back().modeChanger) r.Fail("entries", "must end with the mode changer");
    if (j.contains("selectionFrame")) {
        TuningReader fr(j["selectionFrame"], palette, where + ": selectionFrame");
        fr.Get("defaultColor", s.frame.defaultColor);
        fr.Get("addColor", s.frame.addColor);
        fr.Get("removeColor", s.frame.removeColor);
        fr.Get("rotateColor", s.frame.rotateColor);
        fr.Get("defaultSprite", s.frame.defaultSprite);
        fr.Get("addSprite", s.frame.addSprite);
        fr.Get("removeSprite", s.frame.removeSprite);
        fr.Get("rotateSprite", s.frame.rotateSprite);
        fr.Get("idleAnimationTime", s.frame.idleAnimationTime);
        fr.Get("smallSize", s.frame.smallSize);
        fr.Get("largeSize", s.frame.largeSize);
        fr.Get("movementAnimationTime", s.frame.movementAnimationTime);
    }
    if (j.contains("sounds")) {
        TuningReader sr(j["sounds"], palette, where + ": sounds");
        sr.Get("draw", s.drawSound);
        sr.Get("rotate", s.rotateSound);
        sr.Get("erase", s.eraseSound);
        sr.Get("clean", s.cleanSound);
        sr.Get("cleanHold", s.cleanHoldSound);
    }
    r.Get("cleanFillTime", s.cleanFillTime);
    // Written as a negated range so that a NaN, which fails both comparisons, would be refused
    // too. 2 passes; 0 and 2.1 do not.
    if (!(s.cleanFillTime > 0 && s.cleanFillTime <= 2))
        r.Fail("cleanFillTime", "must be more than 0 and at most 2 seconds");
    r.Get("sideButtonX", s.sideButtonX);
    r.Get("sideButtonPitch", s.sideButtonPitch);
    // Read as a signed int so that a negative number reaches the range check as one; cast straight
    // to size_t, -1 would become a huge count.
    int historySteps = static_cast<int>(s.historySteps);
    r.Get("historySteps", historySteps);
    if (historySteps < 200 || historySteps > 100000)
        r.Fail("historySteps", "must be 200 to 100000 steps");
    s.historySteps = static_cast<std::size_t>(historySteps);
    if (j.contains("panel")) {
        TuningReader pr(j["panel"], palette, where + ": panel");
        pr.Get("position", s.panel.position);
        // The count passes through a float and the cast back drops a fraction, so 6.9 gives 6
        // entries. At the default pitch of 112, 6 entries take 672 units and pass the check below,
        // while 7 would take 784 and fail.
        float perPage = static_cast<float>(s.panel.entriesPerPage);
        pr.Get("entriesPerPage", perPage);
        s.panel.entriesPerPage = static_cast<int>(perPage);
        pr.Get("entryPitch", s.panel.entryPitch);
        pr.Get("entrySize", s.panel.entrySize);
        pr.Get("iconSize", s.panel.iconSize);
        pr.Get("arrowSize", s.panel.arrowSize);
        pr.Get("openedSize", s.panel.openedSize);
        pr.Get("hoverColor", s.panel.hoverColor);
        // Two pages stand 720 apart: a page taller than that would show the other one.
        if (s.panel.entriesPerPage < 1 ||
            static_cast<float>(s.panel.entriesPerPage) * s.panel.entryPitch > 720)
            pr.Fail("entriesPerPage", "must be at least 1 and fill at most 720 units");
        // With 6 entries a page, 12 fit and a 13th is refused. The count is already known to be at
        // least 1, so the cast to size_t cannot wrap.
        if (s.entries.size() > 2 * static_cast<size_t>(s.panel.entriesPerPage))
            pr.Fail("entriesPerPage", "leaves entries off the panel's two pages");
    }
    if (j.contains("gridLines")) {
        const nlohmann::json& g = j["gridLines"];
        TuningReader gr(g, palette, where + ": gridLines");
        gr.Get("normalAlpha", s.grid.normalAlpha);
        gr.Get("alphaDuration", s.grid.alphaDuration);
        // Once gridLines is present it has to bring styles, since the struct has none of its own
        // to fall back on.
        if (!g.contains("styles") || !g["styles"].is_array() || g["styles"].empty())
            gr.Fail("styles", "must be a list of at least one style");
        for (const auto& style : g["styles"]) {
            if (!style.is_object()) gr.Fail("styles", "must hold objects");
            TuningReader sr(style, palette,
                      where + ": gridLines style " + std::to_string(s.grid.styles.size()));
            GridStyle gs;
            sr.Get("game", gs.game);
            sr.Get("editor", gs.editor);
            sr.Get("icon", gs.icon);
            if (gs.game.empty() || gs.editor.empty() || gs.icon.empty())
                sr.Fail("game", "and \"editor\" and \"icon\" name the style's sprites");
            s.grid.styles.push_back(gs);
        }
    }
    r.Get("playHoverColor", s.playHoverColor);
    r.Get("pauseHoverColor", s.pauseHoverColor);
    r.Get("heartButtonX", s.heartButtonX);
    if (j.contains("heartButtonColors")) {
        TuningReader hr(j["heartButtonColors"], palette, where + ": heartButtonColors");
        hr.Get("normal", s.heartNormalColor);
        hr.Get("hover", s.heartHoverColor);
        hr.Get("disabled", s.heartDisabledColor);
    }
    return s;
}

const SandboxSettings& SandboxSettings::Shipped(const std::filesystem::path& assetDir) {
    // Entries are not removed, so a returned reference stays valid while the process runs, and
    // later edits to the files are not seen. Keys are paths as written: two spellings of one
    // folder get a copy each.
    static std::map<std::filesystem::path, std::unique_ptr<SandboxSettings>> cache;
    auto& slot = cache[assetDir];
    // If Load throws, the slot stays empty and the next call for that folder tries again.
    if (!slot)
        slot = std::make_unique<SandboxSettings>(
            Load(assetDir / "sandbox" / "editor.json", assetDir / "art" / "palette.json"));
    return *slot;
}

}  // namespace Zentrel
