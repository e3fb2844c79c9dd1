/*
 * Lets the player replace shipped keys and pad buttons and keeps the choices in a file. A table
 * names the bindings on offer; Open reads the saved choices, Apply checks them and puts them on
 * the input asset, and Rebind and ResetAll change the asset, the list and the file together. A
 * binding is identified throughout by its action and its shipped path, never by the path in force.
 * The state is class-wide: saved_ holds the choices, foreign_ those for bindings the asset lacks,
 * asset_ the asset in use.
 */
#include "game/input/BindingOverrides.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/AssetDir.h"
#include "engine/core/Log.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputActionMap.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Keyboard.h"
#include "engine/input/TextCase.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/RegularFile.h"
#include "game/input/InputUtils.h"

namespace Zentrel {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kKeyboard = "<Keyboard>/";
constexpr std::string_view kGamepad = "<Gamepad>/";

void Warn(const std::string& message) {
    Engine::Log::Notice("bindings: " + message);
}

bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && s.substr(0, prefix.size()) == prefix;
}

// The key of a keyboard path, "<Keyboard>/w" by position or "<Keyboard>/#(W)" by what it types.
std::optional<Engine::Key> KeyOf(std::string_view path, const Engine::Keyboard* keyboard) {
    if (!StartsWith(path, kKeyboard)) return std::nullopt;
    std::string_view control = path.substr(kKeyboard.size());
    // The form by character is exactly four long, as "#(W)", and its letter is lowered to match
    // what a key types. With a keyboard the search follows its layout, so on a French one "#(W)"
    // and "w" are different keys; without one the US layout decides.
    if (control.size() == 4 && StartsWith(control, "#(") && control.back() == ')') {
        const char32_t c =
            static_cast<char32_t>(std::tolower(static_cast<unsigned char>(control[2])));
        if (keyboard) return keyboard->FindKeyForCharacter(c);
        for (int k = 0; k < Engine::kKeyCount; ++k)
            if (Engine::KeyUsCharacter(static_cast<Engine::Key>(k)) == c)
                return static_cast<Engine::Key>(k);
        return std::nullopt;
    }
    return Engine::KeyFromName(control);
}

const Engine::Keyboard* CurrentKeyboard() {
    Engine::InputSystem* system = InputUtils::inputSystem();
    // Null while there is no input system; KeyOf and Describe then fall back to the US layout.
    return system ? &system->keyboard() : nullptr;
}

// Encodes one character in one to three bytes, which reaches U+FFFF. U+00E9 takes the middle
// branch: 0xC0 | 3 is 0xC3 and 0x80 | 0x29 is 0xA9.
std::string Utf8(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

// "upArrow" -> "Up arrow", "f11" -> "F11", "digit1" -> "1".
std::string SpellOut(std::string_view name) {
    if (StartsWith(name, "digit")) return std::string(name.substr(5));
    std::string out;
    for (char c : name) {
        if (std::isupper(static_cast<unsigned char>(c))) {
            out += ' ';
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else {
            out += c;
        }
    }
    if (!out.empty()) out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    return out;
}

// Reads one column of an entry as [action, path] pairs. A missing or empty list is an error, so
// each entry loaded from a file has at least one binding for the keyboard and one for the pad.
std::vector<BindingOverrides::BindingRef> ReadSlot(const nlohmann::json& e, const char* key,
                                                   const std::string& where) {
    std::vector<BindingOverrides::BindingRef> slot;
    auto it = e.find(key);
    if (it == e.end() || !it->is_array() || it->empty())
        throw std::runtime_error(where + ": " + key + " must be a list of [action, path]");
    for (const auto& b : *it) {
        if (!b.is_array() || b.size() != 2 || !b[0].is_string() || !b[1].is_string())
            throw std::runtime_error(where + ": " + key + " must be a list of [action, path]");
        slot.push_back({b[0].get<std::string>(), b[1].get<std::string>()});
    }
    return slot;
}

}  // namespace

// ---- the table ----------------------------------------------------------------------------------

fs::path BindingOverrides::Table::DefaultFile() {
    return Engine::AssetDir::Root() / "input" / "Rebinding.json";
}

BindingOverrides::Table BindingOverrides::Table::Load(const fs::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    // Parsing without exceptions gives a discarded value on broken syntax, which the object check
    // below reports as well.
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    const std::string name = file.filename().string();
    if (!j.is_object()) throw std::runtime_error(name + " is not a JSON object");
    Table t;
    auto entries = j.find("entries");
    if (entries == j.end() || !entries->is_array())
        throw std::runtime_error(name + ": entries must be a list");
    for (const auto& e : *entries) {
        if (!e.is_object() || !e.contains("name") || !e["name"].is_string() ||
            !e.contains("label") || !e["label"].is_string())
            throw std::runtime_error(name + ": every entry needs a name and a label");
        Entry entry;
        entry.name = e["name"].get<std::string>();
        entry.label = e["label"].get<std::string>();
        const std::string where = name + " entry \"" + entry.name + "\"";
        entry.keyboard = ReadSlot(e, "keyboard", where);
        entry.pad = ReadSlot(e, "pad", where);
        // The column later decides whether a new path is judged as a key or as a pad control, so a
        // path of the wrong device is refused here.
        for (const auto& b : entry.keyboard)
            if (!StartsWith(b.path, kKeyboard))
                throw std::runtime_error(where + ": " + b.path + " is not a key");
        for (const auto& b : entry.pad)
            if (!StartsWith(b.path, kGamepad))
                throw std::runtime_error(where + ": " + b.path + " is not a pad control");
        t.entries.push_back(std::move(entry));
    }
    // Fetches an optional section by value; a missing one gives an empty object, and the loop over
    // it does nothing.
    auto strings = [&j, &name](const char* key) {
        auto it = j.find(key);
        if (it == j.end()) return nlohmann::json::object();
        if (!it->is_object()) throw std::runtime_error(name + ": " + key + " must be an object");
        return *it;
    };
    // Kept in a local because items() refers to the object: called on a temporary in the loop
    // header, it could outlive it.
    const nlohmann::json contexts = strings("contexts");
    // The file lists scopes under each context, and the table turns this round to look a context
    // up by scope. {"play": ["Game"]} becomes contexts["Game"] = "play"; a scope listed twice
    // keeps the context read last.
    for (const auto& [context, scopes] : contexts.items()) {
        if (!scopes.is_array()) throw std::runtime_error(name + ": contexts hold lists");
        for (const auto& scope : scopes) t.contexts[scope.get<std::string>()] = context;
    }
    const nlohmann::json labels = strings("actionLabels");
    for (const auto& [action, label] : labels.items())
        t.actionLabels[action] = label.get<std::string>();
    const nlohmann::json pad = strings("padButtons");
    for (const auto& [control, label] : pad.items())
        t.padButtons.emplace_back(control, label.get<std::string>());
    if (auto it = j.find("reservedKeys"); it != j.end())
        t.reservedKeys = it->get<std::vector<std::string>>();
    return t;
}

// Matches the exact name and gives nullptr when there is none. The pointer leads into this table's
// entries and is good only while they stay in place.
const BindingOverrides::Entry* BindingOverrides::Table::Find(std::string_view name) const {
    for (const Entry& e : entries)
        if (e.name == name) return &e;
    return nullptr;
}

// Puts a ready table in place of the file's, which table() then does not read. Entry pointers
// taken from the former table are no longer valid.
void BindingOverrides::UseTable(Table table) {
    table_ = std::move(table);
}

// Loads the table on first use. After a failure an empty table is stored, so the warning comes
// once and the file is not tried again; with no entries there is nothing to rebind.
const BindingOverrides::Table& BindingOverrides::table() {
    if (!table_) {
        try {
            table_ = Table::Load(Table::DefaultFile());
        } catch (const std::exception& e) {
            Warn(std::string("no keys can be changed: ") + e.what());
            table_ = Table{};
        }
    }
    return *table_;
}

// ---- the file -----------------------------------------------------------------------------------

void BindingOverrides::Open(const fs::path& folder) {
    folder_ = folder;
    saved_.clear();
    foreign_.clear();
    writable_ = true;
    // Without a folder nothing is read, and Save returns at once: choices last only as long as the
    // program.
    if (folder_.empty()) return;
    // What an interrupted write left; never while another game may be writing here.
    Engine::DataFolder::RemoveLeftovers(FilePath());
    Load();
}

// Forgets the choices without writing the file and without taking overrides off the asset. An
// empty folder_ also makes later saves do nothing.
void BindingOverrides::Close() {
    folder_.clear();
    saved_.clear();
    foreign_.clear();
    writable_ = true;
    asset_ = nullptr;
}

fs::path BindingOverrides::FilePath() {
    return folder_.empty() ? fs::path() : folder_ / kFileName;
}

// Writes the player's choices first and the foreign ones after them, so a save made for one
// changed key keeps the entries this asset has no binding for.
std::string BindingOverrides::Serialize() {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    std::vector<Saved> all = saved_;
    all.insert(all.end(), foreign_.begin(), foreign_.end());
    for (const Saved& s : all) {
        nlohmann::ordered_json e;
        e["Action"] = s.binding.action;
        e["Binding"] = s.binding.path;
        e["Path"] = s.path;
        list.push_back(e);
    }
    nlohmann::ordered_json root;
    root["Overrides"] = list;
    return root.dump();
}

// Reads the file's text into out. On text that is not JSON or lacks the list it returns false with
// the reason and leaves out untouched; otherwise out is replaced, even by an empty list.
bool BindingOverrides::Parse(const std::string& text, std::vector<Saved>& out,
                             std::string& reason) {
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) return reason = "it is not JSON", false;
    auto list = root.is_object() ? root.find("Overrides") : root.end();
    if (list == root.end() || !list->is_array()) return reason = "it has no Overrides list", false;
    out.clear();
    for (std::size_t i = 0; i < list->size(); ++i) {
        const auto& e = (*list)[i];
        // Gives an empty string for a missing field, a field of another type and an entry that is
        // no object, so the one check below covers all three.
        auto text = [&e](const char* key) {
            auto it = e.is_object() ? e.find(key) : e.end();
            return it != e.end() && it->is_string() ? it->get<std::string>() : std::string();
        };
        Saved s{{text("Action"), text("Binding")}, text("Path")};
        // One bad entry leaves the others: it is dropped here, with a word why.
        if (s.binding.action.empty() || s.binding.path.empty() || s.path.empty()) {
            Warn("entry " + std::to_string(i) + " of " + std::string(kFileName) +
                 " is not an override; left out");
            continue;
        }
        out.push_back(std::move(s));
    }
    return true;
}

void BindingOverrides::Load() {
    const fs::path file = FilePath();
    // Not a file of ours: the shipped keys apply and it is left as it is.
    const Engine::RegularFile::Result read =
        Engine::DataFolder::ReadStore(file, kMaxFileSize, "Chosen keys", writable_);
    if (read.notOurs() || read.status == Engine::RegularFile::Status::Missing) return;
    // Starts with what went wrong in reading; if the read succeeded and Parse fails, Parse
    // overwrites it, so the warning names the step that failed.
    std::string reason = "it " + read.problem;
    if (read.ok() && Parse(read.text, saved_, reason)) return;
    saved_.clear();
    Warn("\"" + file.string() + "\" is damaged (" + reason + ")");
    Engine::DataFolder::KeepDamaged(
        file, kDamagedSuffix,
        "Chosen keys are damaged and cannot be kept aside; the shipped keys apply and changes "
        "will not be kept",
        "Chosen keys were damaged; the shipped keys apply and the old file is kept as ", writable_);
}

void BindingOverrides::Save() {
    // writable_ is also handed to the calls in Load that read the file and set a damaged one
    // aside.
    if (folder_.empty() || !writable_) return;
    Engine::DataFolder::Write(FilePath(), Serialize());
}

// ---- the asset ----------------------------------------------------------------------------------

Engine::InputAction* BindingOverrides::FindAction(const std::string& action) {
    if (!asset_) return nullptr;
    // An action is named by its map, a slash and its own name: "Player/Jump" is looked up as Jump
    // in the map Player. A name without a slash finds nothing.
    const size_t slash = action.find('/');
    if (slash == std::string::npos) return nullptr;
    Engine::InputActionMap* map = asset_->FindActionMap(action.substr(0, slash));
    return map ? map->FindAction(action.substr(slash + 1)) : nullptr;
}

// Compares the shipped path, not the effective one, so a binding is still found after it was
// changed: one shipped as "<Keyboard>/w" and now on "i" is found by "w". Composite heads are
// passed over, and -1 means no match.
int BindingOverrides::FindBinding(const Engine::InputAction& action, const std::string& path) {
    const auto& bindings = action.bindings();
    for (size_t i = 0; i < bindings.size(); ++i)
        if (!bindings[i].isComposite && bindings[i].path == path) return static_cast<int>(i);
    return -1;
}

// Finds the entry that offers a binding and, if asked, the column it stands in. The column is
// written only on a hit, so the caller's value survives a miss.
const BindingOverrides::Entry* BindingOverrides::EntryOf(const BindingRef& binding,
                                                         Column* column) {
    for (const Entry& e : table().entries)
        for (Column c : {Column::Keyboard, Column::Pad}) {
            const auto& slot = e.Slot(c);
            if (std::find(slot.begin(), slot.end(), binding) != slot.end()) {
                if (column) *column = c;
                return &e;
            }
        }
    return nullptr;
}

// Looks for the full action name before the name of its map, so that a single action can belong to
// another context than the rest of its map. An empty result means no context, and ConflictFor then
// reports nothing.
std::string BindingOverrides::ContextOf(const std::string& action) {
    const auto& contexts = table().contexts;
    if (auto it = contexts.find(action); it != contexts.end()) return it->second;
    if (auto it = contexts.find(action.substr(0, action.find('/'))); it != contexts.end())
        return it->second;
    return {};
}

// Prefers the label of an entry whose first keyboard binding belongs to the action, then the
// table's own action labels, then the bare name. In the last case a name without a slash stays
// whole, as npos + 1 is 0.
std::string BindingOverrides::LabelOf(const std::string& action) {
    for (const Entry& e : table().entries)
        if (!e.keyboard.empty() && e.keyboard.front().action == action) return e.label;
    const auto& labels = table().actionLabels;
    if (auto it = labels.find(action); it != labels.end()) return it->second;
    return action.substr(action.find('/') + 1);
}

bool BindingOverrides::SameControl(const std::string& a, const std::string& b) {
    // Keys are compared by the key they lead to, not by text: "<Keyboard>/#(W)" and "<Keyboard>/w"
    // are the same key on a US layout. A path that leads to no key equals nothing, not even
    // itself.
    if (StartsWith(a, kKeyboard) && StartsWith(b, kKeyboard)) {
        const Engine::Keyboard* keyboard = CurrentKeyboard();
        const auto ka = KeyOf(a, keyboard), kb = KeyOf(b, keyboard);
        return ka && kb && *ka == *kb;
    }
    return Engine::EqualsIgnoreCase(a, b);
}

// Returns the label of another action in the same context that already uses the path, or nothing.
// The bindings in own are left out because Rebind moves them together, so they may share a
// control. The comparison uses effective paths: a key the player has moved away from is free, and
// the one moved to is taken.
std::optional<std::string> BindingOverrides::ConflictFor(const std::vector<BindingRef>& own,
                                                         const BindingRef& binding,
                                                         const std::string& path) {
    const std::string context = ContextOf(binding.action);
    if (!asset_ || context.empty()) return std::nullopt;
    for (Engine::InputActionMap* map : asset_->actionMaps())
        for (Engine::InputAction* action : map->actions()) {
            const std::string name = map->name() + "/" + action->name();
            if (ContextOf(name) != context) continue;
            for (const Engine::InputBinding& b : action->bindings()) {
                if (b.isComposite) continue;
                const BindingRef ref{name, b.path};
                if (std::find(own.begin(), own.end(), ref) != own.end()) continue;
                if (SameControl(b.effectivePath(), path)) return LabelOf(name);
            }
        }
    return std::nullopt;
}

std::optional<std::string> BindingOverrides::ConflictFor(const Entry& entry, Column column,
                                                         const std::string& path) {
    const auto& own = entry.Slot(column);
    // Each binding is asked about separately, since the actions of one slot can belong to
    // different contexts.
    for (const BindingRef& b : own)
        if (auto conflict = ConflictFor(own, b, path)) return conflict;
    return std::nullopt;
}

bool BindingOverrides::Known(const BindingRef& binding) {
    Engine::InputAction* action = FindAction(binding.action);
    return action && FindBinding(*action, binding.path) >= 0;
}

// Says why a saved choice cannot be used, or nothing if it can: the binding must be in the table,
// the new control must be on offer, and no other action of its context may use it.
std::optional<std::string> BindingOverrides::Check(const Saved& s) {
    Column column = Column::Keyboard;
    const Entry* entry = EntryOf(s.binding, &column);
    if (!entry) return s.binding.action + " " + s.binding.path + " is not a binding to change";
    // A key has to survive the way to Key and back unchanged, which refuses reserved keys, unknown
    // names and the "#(W)" form, since PathForKey writes "<Keyboard>/w". No keyboard is passed, so
    // the answer does not depend on the layout in use.
    const bool offered =
        column == Column::Keyboard
            ? [&s] {
                  const auto key = KeyOf(s.path, nullptr);
                  return key && PathForKey(*key) == s.path;
              }()
            : StartsWith(s.path, kGamepad) &&
                  PathForPadControl(s.path.substr(kGamepad.size())).has_value();
    if (!offered)
        return s.path + " is not a " + (column == Column::Keyboard ? "key" : "pad button");
    if (auto conflict = ConflictFor(entry->Slot(column), s.binding, s.path))
        return s.path + " is already " + *conflict;
    return std::nullopt;
}

// Puts a path on the asset's binding; the shipped path removes the override instead of adding an
// equal one. Does nothing when the action or the binding is not there.
void BindingOverrides::Put(const BindingRef& binding, const std::string& path) {
    Engine::InputAction* action = FindAction(binding.action);
    if (!action) return;
    const int index = FindBinding(*action, binding.path);
    if (index < 0) return;
    if (path == binding.path)
        action->RemoveBindingOverride(index);
    else
        action->ApplyBindingOverride(index, path);
}

void BindingOverrides::Apply(Engine::InputActionAsset& asset) {
    // Set first because Known, Check and Put all reach the bindings through it.
    asset_ = &asset;
    std::vector<Saved> kept;
    foreign_.clear();
    for (const Saved& s : saved_) {
        // A binding this game does not have (the file of another version) is kept in the file
        // as it is, for the version that has it.
        if (!Known(s.binding)) {
            Warn(s.binding.action + " has no binding " + s.binding.path + "; left out");
            foreign_.push_back(s);
            continue;
        }
        // Each choice is checked against the asset with the earlier ones already on it: if two
        // actions of one context were saved on the same key, the one accepted first keeps it. A
        // refused choice leaves the list and is gone from the file at the next save.
        if (auto why = Check(s)) {
            Warn(*why + "; left out");
            continue;
        }
        Put(s.binding, s.path);
        kept.push_back(s);
    }
    // Only now, as the loop above runs over saved_ itself.
    saved_ = std::move(kept);
}

void BindingOverrides::Detach() {
    // The choices stay in saved_, so Apply can put them on another asset.
    asset_ = nullptr;
}

// The path now in force for a slot, read from its first binding, which stands for the others
// because Rebind gives them all the same path. Empty without an asset or when the binding is not
// found.
std::string BindingOverrides::PathOf(const Entry& entry, Column column) {
    const auto& slot = entry.Slot(column);
    if (slot.empty()) return {};
    Engine::InputAction* action = FindAction(slot.front().action);
    const int index = action ? FindBinding(*action, slot.front().path) : -1;
    return index < 0 ? std::string()
                     : action->bindings()[static_cast<size_t>(index)].effectivePath();
}

BindingOverrides::Result BindingOverrides::Rebind(const Entry& entry, Column column,
                                                  const std::string& path) {
    // Choosing the control already in use returns the default result and writes nothing.
    if (SameControl(PathOf(entry, column), path)) return {};
    // Checked for the whole slot before the first change, so a refused choice leaves the asset,
    // the list and the file as they were.
    if (auto conflict = ConflictFor(entry, column, path)) return {Outcome::Conflict, *conflict};
    for (const BindingRef& b : entry.Slot(column)) {
        Put(b, path);
        auto it = std::find_if(saved_.begin(), saved_.end(),
                               [&b](const Saved& s) { return s.binding == b; });
        // Only differences from the shipped keys are kept: moving "w" to "i" adds an item, moving
        // on to "k" changes it, and going back to "w" erases it.
        if (path == b.path) {
            if (it != saved_.end()) saved_.erase(it);
        } else if (it != saved_.end()) {
            it->path = path;
        } else {
            saved_.push_back({b, path});
        }
    }
    Save();
    return {Outcome::Changed, {}};
}

void BindingOverrides::ResetAll() {
    // Passing the shipped path makes Put remove the override. This comes before the list is
    // cleared, as the list tells which bindings to restore.
    for (const Saved& s : saved_) Put(s.binding, s.binding.path);
    // The file is written only if there was something to drop; foreign entries count and go too.
    const bool had = !saved_.empty() || !foreign_.empty();
    saved_.clear();
    foreign_.clear();
    if (had) Save();
}

// Tells whether the player chose this binding's control, by looking for its shipped path in
// saved_. The index is checked first, so an action without a map or an index out of range gives
// false.
bool BindingOverrides::IsPlayerBound(const Engine::InputAction& action, int bindingIndex) {
    if (!action.actionMap() || bindingIndex < 0 ||
        bindingIndex >= static_cast<int>(action.bindings().size()))
        return false;
    const BindingRef ref{action.actionMap()->name() + "/" + action.name(),
                         action.bindings()[static_cast<size_t>(bindingIndex)].path};
    return std::any_of(saved_.begin(), saved_.end(),
                       [&ref](const Saved& s) { return s.binding == ref; });
}

// Lists the accepted choices alone, without the foreign ones. The field names are in lower case,
// unlike those in the file, so Parse would not read this text back.
std::string BindingOverrides::ToJson() {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Saved& s : saved_) {
        nlohmann::ordered_json e;
        e["action"] = s.binding.action;
        e["binding"] = s.binding.path;
        e["path"] = s.path;
        list.push_back(e);
    }
    return list.dump();
}

// ---- keys and buttons ---------------------------------------------------------------------------

std::optional<std::string> BindingOverrides::PathForKey(Engine::Key key) {
    // A key without a name and a reserved key have no path and so cannot be chosen.
    const std::string_view name = Engine::KeyName(key);
    if (name.empty()) return std::nullopt;
    for (const std::string& reserved : table().reservedKeys)
        if (Engine::EqualsIgnoreCase(reserved, name)) return std::nullopt;
    return std::string(kKeyboard) + std::string(name);
}

std::optional<std::string> BindingOverrides::PathForPadControl(std::string_view control) {
    // The path carries the table's spelling, whatever case the caller used.
    for (const auto& [offered, label] : table().padButtons)
        if (Engine::EqualsIgnoreCase(offered, control)) return std::string(kGamepad) + offered;
    return std::nullopt;
}

// Names a control for the player. A pad control takes the table's label or its spelled-out name; a
// key takes the character it types, else its spelled-out name; a path that leads to no key is
// returned as it is.
std::string BindingOverrides::Describe(const std::string& path, const Engine::Keyboard* keyboard) {
    if (StartsWith(path, kGamepad)) {
        const std::string control = path.substr(kGamepad.size());
        for (const auto& [offered, label] : table().padButtons)
            if (Engine::EqualsIgnoreCase(offered, control)) return label;
        return SpellOut(control);
    }
    const auto key = KeyOf(path, keyboard);
    if (!key) return path;
    // The character follows the layout: on a French keyboard "<Keyboard>/q" is shown as "A".
    const char32_t c = keyboard ? keyboard->CharacterOf(*key) : Engine::KeyUsCharacter(*key);
    // A key that types a letter or a sign is called by it; the others by their names.
    if (c > U' ' && !Engine::KeyName(*key).starts_with("numpad")) {
        // Upper case is applied to ASCII alone; a letter beyond it is shown as the key types it.
        if (c < 0x80) return std::string(1, static_cast<char>(std::toupper(static_cast<int>(c))));
        return Utf8(c);
    }
    // Numpad keys end up here although they type a character; by that character alone, a numpad
    // digit would read like the one in the digit row.
    return SpellOut(Engine::KeyName(*key));
}

}  // namespace Zentrel
