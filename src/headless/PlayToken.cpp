/*
 * Turns a typed list of input words, such as "U,R wait:0.5 click:menu", into PlayToken values, or
 * into a message that quotes the bad word and says what would be accepted. Parse splits the text,
 * finds each word's row in Forms, copies the row's kind, needs and direction to a token and leaves
 * the text after the first colon to ParseArgument. The word, button and pad tables are constants
 * built at first use, read both for matching and for the lists in the error messages, so a new row
 * appears in both. Nothing is played here, and whether a token suits the current mode is not
 * checked.
 */
#include "headless/PlayToken.h"

#include <cctype>
#include <cstdlib>
#include <set>

#include "engine/input/Key.h"

namespace Zentrel::App {

namespace {

using Needs = PlayToken::Needs;

// What follows a token's word after a colon.
enum class Argument {
    None,
    Seconds,        // wait:S, clean:S
    Button,         // click:NAME
    ButtonSeconds,  // hold:NAME:S
    Entry,          // pick:KIND
    Cell,           // cell:X:Y
    Key,            // key:NAME
    Pad,            // pad:NAME
    Device,         // device:KIND
    Text,           // paste:CODE
};

// One word of the token language: what it is called, what it presses, what it takes, where it
// can act. The one table every headless command reads.
struct Form {
    // Must be lower case: Parse lowers the typed word before comparing, so a capital here would
    // never match.
    const char* word;
    // Shown in error messages only, so it may differ from the word: the row matched by "u" is
    // listed as "U".
    const char* usage;
    PlayToken::Kind kind;
    Argument argument = Argument::None;
    Needs needs = Needs::Anything;
    // 'U', 'D', 'L' or 'R' for the moves, the letters HeadlessGame::Move takes; 0 for the other
    // words.
    char direction = 0;
    // Largest S accepted, itself included. The messages print it cast to int, so a fraction would
    // be reported wrongly.
    float maxSeconds = 3600;
};

// Rows are filled by position, so clean has to spell out a 0 direction to reach its own limit of
// 60 seconds. The words are unique, which the search in Parse relies on, and the table lives until
// the program ends, so a pointer to a row stays valid.
const std::vector<Form>& Forms() {
    static const std::vector<Form> forms{
        {"up", "up", PlayToken::Move, Argument::None, Needs::Anything, 'U'},
        {"down", "down", PlayToken::Move, Argument::None, Needs::Anything, 'D'},
        {"left", "left", PlayToken::Move, Argument::None, Needs::Anything, 'L'},
        {"right", "right", PlayToken::Move, Argument::None, Needs::Anything, 'R'},
        {"u", "U", PlayToken::Move, Argument::None, Needs::Anything, 'U'},
        {"d", "D", PlayToken::Move, Argument::None, Needs::Anything, 'D'},
        {"l", "L", PlayToken::Move, Argument::None, Needs::Anything, 'L'},
        {"r", "R", PlayToken::Move, Argument::None, Needs::Anything, 'R'},
        {"undo", "undo", PlayToken::Undo},
        {"restart", "restart", PlayToken::Restart},
        {"wait", "wait:S", PlayToken::Wait, Argument::Seconds},
        {"menu", "menu", PlayToken::Menu},
        {"submit", "submit", PlayToken::Submit},
        {"click", "click:NAME", PlayToken::Click, Argument::Button},
        {"hold", "hold:NAME:S", PlayToken::Click, Argument::ButtonSeconds},
        {"sandbox", "sandbox", PlayToken::Sandbox},
        {"redo", "redo", PlayToken::Redo},
        {"hint", "hint", PlayToken::Hint},
        {"key", "key:NAME", PlayToken::Key, Argument::Key},
        {"pad", "pad:NAME", PlayToken::Pad, Argument::Pad},
        {"device", "device:KIND", PlayToken::Device, Argument::Device},
        {"pick", "pick:KIND", PlayToken::Pick, Argument::Entry, Needs::Editor},
        {"cell", "cell:X:Y", PlayToken::Cell, Argument::Cell, Needs::Editor},
        {"brush", "brush", PlayToken::Brush, Argument::None, Needs::Editor},
        {"eraser", "eraser", PlayToken::Eraser, Argument::None, Needs::Editor},
        {"release", "release", PlayToken::Release, Argument::None, Needs::Editor},
        {"playpause", "playpause", PlayToken::PlayPause, Argument::None, Needs::Sandbox},
        {"clean", "clean:S", PlayToken::Clean, Argument::Seconds, Needs::Editor, 0, 60},
        {"minus", "minus", PlayToken::Minus, Argument::None, Needs::Editor},
        {"plus", "plus", PlayToken::Plus, Argument::None, Needs::Editor},
        {"paste", "paste:CODE", PlayToken::Paste, Argument::Text, Needs::Editor},
    };
    return forms;
}

// The names pick:KIND accepts, matched with their capitals: pick:Diamond passes and pick:diamond
// does not. The error text in ParseArgument repeats this list by hand, so a new kind has to be
// added there as well.
const std::set<std::string>& EntryKinds() {
    static const std::set<std::string> kinds{
        "Character", "WallDefault",      "WallCorner",
        "WallPipe",  "WallInteractable", "WallInteractableTrigger",
        "Diamond",   "ExtraMove",        "Portal",
        "Jumper",    "Triangle",         "ModeChanger"};
    return kinds;
}

// Seconds from 0 to max, or false.
bool ParseSeconds(const std::string& number, float max, float& seconds) {
    // strtof leaves end at the first character it could not read, which is how trailing text is
    // noticed: "2s" stops at the 's' and is refused.
    char* end = nullptr;
    seconds = std::strtof(number.c_str(), &end);
    // The empty text needs its own test, since strtof reads nothing from it and end then already
    // points at the terminator. Written as two positive comparisons, the range check also refuses
    // "nan", for which both are false, and "inf", which exceeds max. On failure seconds has still
    // been overwritten.
    return !number.empty() && *end == '\0' && seconds >= 0 && seconds <= max;
}

// Reads plain decimal digits with no sign or spaces. Leading zeros count towards the length: "007"
// gives 7 and "0007" is refused.
bool ParseNumber(const std::string& text, int& value) {
    // Three digits keep the value at 999 or less, so the sum below cannot overflow. Returning here
    // leaves value untouched.
    if (text.empty() || text.size() > 3) return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

// The button tokens joined by ", " in table order, for the message about an unknown button.
std::string KnownButtons() {
    std::string names;
    for (const auto& b : PlayToken::Buttons())
        names += std::string(names.empty() ? "" : ", ") + b.token;
    return names;
}

// The usage texts rather than the bare words, so the message also shows which words take an
// argument and in what shape.
std::string KnownTokens() {
    std::string words;
    for (const Form& f : Forms()) words += std::string(words.empty() ? "" : ", ") + f.usage;
    return words;
}

// Used on both sides of a comparison, or against a table already in lower case. The cast to
// unsigned char is required because tolower is undefined for negative values, which a plain char
// can hold for non-ASCII bytes.
std::string Lower(const std::string& s) {
    std::string lower;
    for (char c : s) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// The argument `rest` (the text after the word's colon) of form f into t; false with a message.
bool ParseArgument(const Form& f, const std::string& w, const std::string& rest, PlayToken& t,
                   std::string& error) {
    // w, the whole word as typed, serves only the messages; the value comes from rest. A failing
    // case may leave t partly filled, which does no harm because Parse drops that token.
    switch (f.argument) {
        case Argument::None:
            return true;
        case Argument::Seconds:
            if (ParseSeconds(rest, f.maxSeconds, t.seconds)) return true;
            error = "bad " + std::string(f.word) + " token \"" + w + "\": " + f.usage +
                    " needs S seconds from 0 to " + std::to_string(static_cast<int>(f.maxSeconds));
            return false;
        case Argument::Button:
        case Argument::ButtonSeconds: {
            // Button names are matched without regard to case, unlike pick and key, so click:Menu
            // finds "menu".
            std::string name = Lower(rest);
            if (f.argument == Argument::ButtonSeconds) {
                // Searched from the right because button names can hold colons themselves:
                // hold:rebind:up:2 gives "rebind:up" and 2 seconds. For the same reason
                // hold:page:0 is read as a button "page" held 0 seconds, and is refused as
                // unknown; it has to be hold:page:0:1.
                const size_t colon = name.rfind(':');
                if (colon == std::string::npos ||
                    !ParseSeconds(name.substr(colon + 1), f.maxSeconds, t.seconds)) {
                    error = "bad hold token \"" + w + "\": hold:NAME:S needs S seconds from 0 to " +
                            std::to_string(static_cast<int>(f.maxSeconds));
                    return false;
                }
                name = name.substr(0, colon);
            }
            // Shared by click and hold. A plain click leaves the token's seconds at their default.
            for (const auto& b : PlayToken::Buttons())
                if (name == b.token) {
                    t.button = name;
                    return true;
                }
            error = "unknown button \"" + name + "\" in \"" + w + "\" (buttons: " + KnownButtons() +
                    ")";
            return false;
        }
        case Argument::Text:
            // Anything, even nothing: a damaged code is worth pasting too.
            t.name = rest;
            return true;
        case Argument::Entry:
            t.name = rest;
            if (EntryKinds().count(rest)) return true;
            error = "unknown editor entry in \"" + w +
                    "\" (use Character, WallDefault, WallCorner, WallPipe, WallInteractable, "
                    "WallInteractableTrigger, Diamond, ExtraMove, Portal, Jumper, Triangle or "
                    "ModeChanger)";
            return false;
        case Argument::Key:
            t.name = rest;
            // Only tests that the name is known; the token keeps the name as typed, not the key
            // found.
            if (Engine::KeyFromName(rest)) return true;
            error = "unknown key in \"" + w +
                    "\" (key:NAME takes a key's control name: a, z, "
                    "digit1, space, enter, escape, upArrow, leftShift, f1...)";
            return false;
        case Argument::Pad:
            // Compared without case, but the token gets the table's spelling: pad:DPAD/UP is
            // stored as "dpad/up".
            for (const char* control : PlayToken::PadControls())
                if (Lower(rest) == Lower(control)) {
                    t.name = control;
                    return true;
                }
            // The lambda is called on the spot, so the list is put together only when the control
            // was not found.
            error = "unknown pad control in \"" + w + "\" (pad:NAME takes one of: " + [] {
                std::string names;
                for (const char* c : PlayToken::PadControls())
                    names += std::string(names.empty() ? "" : ", ") + c;
                return names;
            }() + ")";
            return false;
        case Argument::Device:
            t.name = Lower(rest);
            for (const char* kind : {"keyboard", "mouse", "gamepad", "playstation", "touch"})
                if (t.name == kind) return true;
            error = "unknown device in \"" + w +
                    "\" (use keyboard, mouse, gamepad, playstation or touch)";
            return false;
        case Argument::Cell: {
            const size_t colon = rest.find(':');
            // X ends at the first colon, so cell:3:4:5 leaves "4:5" for Y and fails on the second
            // colon. ParseNumber admits no minus sign, so only the upper bounds need testing: 16
            // columns and 8 rows, counted from 0.
            if (colon != std::string::npos && ParseNumber(rest.substr(0, colon), t.x) &&
                ParseNumber(rest.substr(colon + 1), t.y) && t.x <= 15 && t.y <= 7)
                return true;
            error = "bad cell token \"" + w + "\": cell:X:Y needs X from 0 to 15 and Y from 0 to 7";
            return false;
        }
    }
    // Every listed Argument returns inside the switch; this covers a value outside the enum.
    return false;
}

}  // namespace

// Pairs each token with the name of the object it stands for. Tokens must be lower case, since
// typed names are lowered first, and free of commas and spaces, at which Parse splits. Object
// names are compared exactly in TokenNameOf, inner spaces included, as in "Entry Portal".
const std::vector<PlayToken::ButtonName>& PlayToken::Buttons() {
    // clang-format off
    static const std::vector<ButtonName> buttons{
        {"menu", "MenuButton"},           {"undo", "UndoButton"},
        {"restart", "RestartButton"},     {"previous", "PreviousLevelButton"},
        {"next", "NextLevelButton"},      {"sandbox", "SandboxButton"},
        {"playpause", "PlayPauseButton"}, {"clean", "CleanButton"},
        {"music", "MusicButton"},         {"sound", "SoundButton"},
        {"fullscreen", "FullScreenButton"},
        {"close", "CloseButton"},         {"discord", "DiscordButton"},
        {"achievements", "AchievementsButton"},
        {"redo", "RedoButton"},           {"hint", "HintButton"},
        // the settings page: the gear, the lines, the arrows where lines are cut off
        {"settings", "SettingsButton"},
        {"setting:palette", "SettingPalette"}, {"setting:motion", "SettingMotion"},
        {"setting:scale", "SettingScale"},
        {"rebind:up", "RebindUp"},        {"rebind:down", "RebindDown"},
        {"rebind:left", "RebindLeft"},    {"rebind:right", "RebindRight"},
        {"rebind:undo", "RebindUndo"},    {"rebind:restart", "RebindRestart"},
        {"rebind:redo", "RebindRedo"},    {"rebind:hint", "RebindHint"},
        {"rebind:menu", "RebindMenu"},    {"rebind:reset", "RebindReset"},
        {"scroll:up", "SettingsMoreAbove"}, {"scroll:down", "SettingsMoreBelow"},
        // the editor's side buttons for the level as a whole, and the "My levels" page with its
        // rows from the top
        {"mylevels", "MyLevelsButton"},   {"copycode", "CopyCodeButton"},
        {"pastecode", "PasteCodeButton"}, {"levelsclose", "OwnLevelsClose"},
        {"editorundo", "EditorUndoButton"}, {"editorredo", "EditorRedoButton"},
        {"levelsolder", "OwnLevelsOlder"}, {"levelsnewer", "OwnLevelsNewer"},
        {"open1", "OwnLevelOpen1"}, {"play1", "OwnLevelPlay1"}, {"delete1", "OwnLevelDelete1"},
        {"open2", "OwnLevelOpen2"}, {"play2", "OwnLevelPlay2"}, {"delete2", "OwnLevelDelete2"},
        {"open3", "OwnLevelOpen3"}, {"play3", "OwnLevelPlay3"}, {"delete3", "OwnLevelDelete3"},
        {"open4", "OwnLevelOpen4"}, {"play4", "OwnLevelPlay4"}, {"delete4", "OwnLevelDelete4"},
        {"pick1", "OwnLevelPick1"}, {"pick2", "OwnLevelPick2"}, {"pick3", "OwnLevelPick3"},
        {"pick4", "OwnLevelPick4"}, {"makepack", "OwnLevelsMakePack"},
        {"replay", "SolutionButton"},
        // the level select's packs and their page, its rows from the top
        {"packs", "PacksButton"},         {"packsclose", "PacksClose"},
        {"packsshipped", "PacksShipped"}, {"packsolder", "PacksOlder"},
        {"packsnewer", "PacksNewer"},
        {"packplay1", "PackPlay1"}, {"packplay2", "PackPlay2"},
        {"packplay3", "PackPlay3"}, {"packplay4", "PackPlay4"},
        {"grid", "GridButton"},
        {"endless", "EndlessButton"}, {"daily", "DailyButton"},
        // the editor's piece panel: its arrows and its entries by kind
        {"page:0", "PageButton0"},        {"page:1", "PageButton1"},
        {"entry:character", "Entry Character"},
        {"entry:walldefault", "Entry WallDefault"},
        {"entry:wallcorner", "Entry WallCorner"},
        {"entry:wallpipe", "Entry WallPipe"},
        {"entry:wallinteractable", "Entry WallInteractable"},
        {"entry:wallinteractabletrigger", "Entry WallInteractableTrigger"},
        {"entry:diamond", "Entry Diamond"},
        {"entry:extramove", "Entry ExtraMove"},
        {"entry:portal", "Entry Portal"},
        {"entry:jumper", "Entry Jumper"},
        {"entry:triangle", "Entry Triangle"},
        {"entry:modechanger", "Entry ModeChanger"},
    };
    // clang-format on
    return buttons;
}

// These spellings are what a pad token ends up carrying, whatever case was typed, so a change here
// changes the name passed on.
const std::vector<const char*>& PlayToken::PadControls() {
    static const std::vector<const char*> controls{
        "buttonSouth",    "buttonEast",      "buttonWest",  "buttonNorth",
        "leftShoulder",   "rightShoulder",   "leftTrigger", "rightTrigger",
        "leftStickPress", "rightStickPress", "start",       "select",
        "dpad/up",        "dpad/down",       "dpad/left",   "dpad/right"};
    return controls;
}

// The reverse of the click lookup: from an object's name to its token, or nullptr when the object
// has none, which callers must test for.
const char* PlayToken::TokenNameOf(const std::string& objectName) {
    for (const auto& b : Buttons())
        if (objectName == b.objectName) return b.token;
    return nullptr;
}

// Appends to tokens without clearing it. At the first bad word it stops with error set, and the
// tokens read before that word stay in the list. Text with no words in it succeeds and adds
// nothing.
bool PlayToken::Parse(const std::string& text, std::vector<PlayToken>& tokens, std::string& error) {
    std::string word;
    std::vector<std::string> words;
    // The added comma ends the last word, which would otherwise never be pushed.
    for (char c : text + ",") {
        if (c == ',' || c == ' ' || c == '\t' || c == '\n') {
            // Skipping empty words lets separators repeat, so "U, R" gives two words and not
            // three.
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    for (const auto& w : words) {
        const size_t colon = w.find(':');
        // Without a colon, colon is npos and substr takes the whole word. Only the first colon
        // splits, so later ones stay in the argument.
        const std::string head = Lower(w.substr(0, colon));
        const Form* form = nullptr;
        // A colon must be present exactly when the row takes an argument: "wait" and "undo:" are
        // both unknown tokens, while "paste:" matches and carries an empty text.
        for (const Form& f : Forms())
            if (head == f.word && (colon == std::string::npos) == (f.argument == Argument::None))
                form = &f;
        if (!form) {
            error = "unknown input token \"" + w + "\" (use " + KnownTokens() + ")";
            return false;
        }
        PlayToken t;
        t.kind = form->kind;
        t.needs = form->needs;
        t.direction = form->direction;
        t.text = w;
        // The case without a colon is handled apart because npos + 1 wraps to 0, and substr would
        // then pass the whole word as its own argument.
        if (!ParseArgument(*form, w, colon == std::string::npos ? "" : w.substr(colon + 1), t,
                           error))
            return false;
        tokens.push_back(t);
    }
    return true;
}

}  // namespace Zentrel::App
