#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Key.h"

namespace Engine {
class InputAction;
class InputActionAsset;
class Keyboard;
}  // namespace Engine

namespace Zentrel {

// The keys and pad buttons the player chose in place of the shipped ones. Each choice is a binding
// override on the action asset, so that everything reading a binding's effective path (the
// actions themselves, the prompts, the settings page) sees the same key: the override is the one
// place where a rebinding lives.
//
// The choices are kept in "bindings.json" in the data folder beside "saveData.json":
//
//     {"Overrides":[{"Action":"Gameplay/Undo","Binding":"<Keyboard>/#(Z)","Path":"<Keyboard>/t"}]}
//
// one entry per binding, named by its action and its shipped path. A file that does not read as
// this is kept aside as "bindings.json.damaged" and the shipped bindings stay; an entry that names
// an unknown action or binding, a path that is not a key or pad button the page offers, or a key
// already in use is left out with a message, and the other entries still apply. One naming an
// action or binding this game does not have stays in the file, for a version that has it.
//
// Class-level, like the level records: opened once per run, applied to the asset when the input
// router has built it. Every change is written at once with the durable writer.
class BindingOverrides {
public:
    static constexpr std::string_view kFileName = "bindings.json";
    static constexpr std::string_view kDamagedSuffix = ".damaged";
    // A few dozen overrides; anything past this is not a bindings file.
    static constexpr std::size_t kMaxFileSize = 1024 * 1024;

    enum class Column { Keyboard, Pad };

    // One binding of the asset: its action as "Map/Action" and the path the asset gives it.
    struct BindingRef {
        std::string action;
        std::string path;
        bool operator==(const BindingRef&) const = default;
    };

    // One line of the settings page: the bindings that follow the player's key, and those that
    // follow the pad button. The first of each is the one shown; the others move with it (the
    // menu's navigation follows the move keys, closing the menu follows the key that opens it).
    struct Entry {
        std::string name;
        std::string label;
        std::vector<BindingRef> keyboard;
        std::vector<BindingRef> pad;
        const std::vector<BindingRef>& Slot(Column c) const {
            return c == Column::Keyboard ? keyboard : pad;
        }
    };

    // The design-time table of assets/input/Rebinding.json.
    struct Table {
        std::vector<Entry> entries;
        // "Map" or "Map/Action" to the name of the context it acts in; two bindings conflict only
        // within one context (the undo button of the board may close the menu).
        std::map<std::string, std::string> contexts;
        // Names of the actions that no entry names, for the conflict message.
        std::map<std::string, std::string> actionLabels;
        // Control names of keys that are never offered (Escape cancels the choice).
        std::vector<std::string> reservedKeys;
        // The pad controls offered, by control path below the pad, and how they are called.
        std::vector<std::pair<std::string, std::string>> padButtons;

        // Throws std::runtime_error naming what is wrong.
        static Table Load(const std::filesystem::path& file);
        static std::filesystem::path DefaultFile();
        const Entry* Find(std::string_view name) const;
    };

    // One saved choice.
    struct Saved {
        BindingRef binding;
        std::string path;
        bool operator==(const Saved&) const = default;
    };

    // Forgets what was held and reads folder/bindings.json; an empty folder keeps the choices in
    // memory only. The table is read from the assets the first time it is needed.
    static void Open(const std::filesystem::path& folder);
    static void Close();
    static std::filesystem::path FilePath();
    // Uses this table instead of the shipped one (tests).
    static void UseTable(Table table);
    static const Table& table();

    // Puts the saved choices on the asset's bindings and keeps the asset for later changes. The
    // asset must outlive its use here (Detach before destroying it).
    static void Apply(Engine::InputActionAsset& asset);
    static void Detach();

    // The path the entry's first binding of a column reads now, or empty without an asset.
    static std::string PathOf(const Entry& entry, Column column);
    // The label of the action that already uses `path` in a context where the entry would use it,
    // or nothing when the path is free for it.
    static std::optional<std::string> ConflictFor(const Entry& entry, Column column,
                                                  const std::string& path);

    enum class Outcome { Changed, Unchanged, Conflict };
    struct Result {
        Outcome outcome = Outcome::Unchanged;
        std::string conflict;  // the action in the way
    };
    // Moves the entry's bindings of a column to `path` (back to the shipped ones when it is the
    // shipped path) and saves; refuses a path another action uses.
    static Result Rebind(const Entry& entry, Column column, const std::string& path);
    // Every binding back to the asset's own, saved.
    static void ResetAll();
    // Whether the player chose this binding: the device layouts leave such a binding alone.
    static bool IsPlayerBound(const Engine::InputAction& action, int bindingIndex);
    static const std::vector<Saved>& saved() { return saved_; }

    // The file's text for the choices held now, and its reader (false with the reason).
    static std::string Serialize();
    static bool Parse(const std::string& text, std::vector<Saved>& out, std::string& reason);
    // [{"action": ..., "binding": ..., "path": ...}] for the headless JSON.
    static std::string ToJson();

    // The path a pressed key or pad control would be bound as, or nothing when the page does not
    // offer it.
    static std::optional<std::string> PathForKey(Engine::Key key);
    static std::optional<std::string> PathForPadControl(std::string_view control);
    // What the player reads for a path: "Z", "Up arrow", "South button". Letters follow the
    // keyboard's layout when one is given.
    static std::string Describe(const std::string& path, const Engine::Keyboard* keyboard);

private:
    static void Load();
    static void Save();
    static Engine::InputAction* FindAction(const std::string& action);
    static int FindBinding(const Engine::InputAction& action, const std::string& path);
    // Why a saved choice cannot apply, or nothing.
    static std::optional<std::string> Check(const Saved& s);
    // Whether the asset has the binding at all.
    static bool Known(const BindingRef& binding);
    static std::optional<std::string> ConflictFor(const std::vector<BindingRef>& own,
                                                  const BindingRef& binding,
                                                  const std::string& path);
    static const Entry* EntryOf(const BindingRef& binding, Column* column = nullptr);
    static std::string ContextOf(const std::string& action);
    static std::string LabelOf(const std::string& action);
    static bool SameControl(const std::string& a, const std::string& b);
    static void Put(const BindingRef& binding, const std::string& path);

    static inline std::filesystem::path folder_;
    static inline std::vector<Saved> saved_;
    // Choices for bindings this asset does not have: not applied, written back as they were.
    static inline std::vector<Saved> foreign_;
    static inline bool writable_ = true;
    static inline Engine::InputActionAsset* asset_ = nullptr;
    static inline std::optional<Table> table_;
};

}  // namespace Zentrel
