/*
 * Gives each key a small integer that doubles as an index, with lookups to its control name and US
 * character and from a name back to the key. The key table applies whatever three-argument macro
 * it is handed to its rows in order: the enum below takes the first argument, Key.cpp the other
 * two. The resulting value picks the row in Key.cpp, and in Keyboard both the control index and
 * the slot in the layout's characters. Row order therefore matters to all of these, and they grow
 * together when a row is added.
 */
#pragma once

#include <optional>
#include <string_view>

namespace Engine {

// Keys by physical position on a US layout. The second column is the control name used in binding
// paths ("<Keyboard>/upArrow"), the third the character the key types on a US layout, or 0 for keys
// that type nothing. The list is one table so that the enum, the names and the default layout can
// never drift apart.
#define ZENTREL_KEY_TABLE(ROW)                  \
    ROW(Space, "space", U' ')                   \
    ROW(Enter, "enter", 0)                      \
    ROW(Tab, "tab", 0)                          \
    ROW(Backquote, "backquote", U'`')           \
    ROW(Quote, "quote", U'\'')                  \
    ROW(Semicolon, "semicolon", U';')           \
    ROW(Comma, "comma", U',')                   \
    ROW(Period, "period", U'.')                 \
    ROW(Slash, "slash", U'/')                   \
    ROW(Backslash, "backslash", U'\\')          \
    ROW(LeftBracket, "leftBracket", U'[')       \
    ROW(RightBracket, "rightBracket", U']')     \
    ROW(Minus, "minus", U'-')                   \
    ROW(Equals, "equals", U'=')                 \
    ROW(IntlBackslash, "intlBackslash", 0)      \
    ROW(A, "a", U'a')                           \
    ROW(B, "b", U'b')                           \
    ROW(C, "c", U'c')                           \
    ROW(D, "d", U'd')                           \
    ROW(E, "e", U'e')                           \
    ROW(F, "f", U'f')                           \
    ROW(G, "g", U'g')                           \
    ROW(H, "h", U'h')                           \
    ROW(I, "i", U'i')                           \
    ROW(J, "j", U'j')                           \
    ROW(K, "k", U'k')                           \
    ROW(L, "l", U'l')                           \
    ROW(M, "m", U'm')                           \
    ROW(N, "n", U'n')                           \
    ROW(O, "o", U'o')                           \
    ROW(P, "p", U'p')                           \
    ROW(Q, "q", U'q')                           \
    ROW(R, "r", U'r')                           \
    ROW(S, "s", U's')                           \
    ROW(T, "t", U't')                           \
    ROW(U, "u", U'u')                           \
    ROW(V, "v", U'v')                           \
    ROW(W, "w", U'w')                           \
    ROW(X, "x", U'x')                           \
    ROW(Y, "y", U'y')                           \
    ROW(Z, "z", U'z')                           \
    ROW(Digit1, "digit1", U'1')                 \
    ROW(Digit2, "digit2", U'2')                 \
    ROW(Digit3, "digit3", U'3')                 \
    ROW(Digit4, "digit4", U'4')                 \
    ROW(Digit5, "digit5", U'5')                 \
    ROW(Digit6, "digit6", U'6')                 \
    ROW(Digit7, "digit7", U'7')                 \
    ROW(Digit8, "digit8", U'8')                 \
    ROW(Digit9, "digit9", U'9')                 \
    ROW(Digit0, "digit0", U'0')                 \
    ROW(LeftShift, "leftShift", 0)              \
    ROW(RightShift, "rightShift", 0)            \
    ROW(LeftAlt, "leftAlt", 0)                  \
    ROW(RightAlt, "rightAlt", 0)                \
    ROW(LeftCtrl, "leftCtrl", 0)                \
    ROW(RightCtrl, "rightCtrl", 0)              \
    ROW(LeftMeta, "leftMeta", 0)                \
    ROW(RightMeta, "rightMeta", 0)              \
    ROW(ContextMenu, "contextMenu", 0)          \
    ROW(Escape, "escape", 0)                    \
    ROW(LeftArrow, "leftArrow", 0)              \
    ROW(RightArrow, "rightArrow", 0)            \
    ROW(UpArrow, "upArrow", 0)                  \
    ROW(DownArrow, "downArrow", 0)              \
    ROW(Backspace, "backspace", 0)              \
    ROW(PageDown, "pageDown", 0)                \
    ROW(PageUp, "pageUp", 0)                    \
    ROW(Home, "home", 0)                        \
    ROW(End, "end", 0)                          \
    ROW(Insert, "insert", 0)                    \
    ROW(Delete, "delete", 0)                    \
    ROW(CapsLock, "capsLock", 0)                \
    ROW(NumLock, "numLock", 0)                  \
    ROW(PrintScreen, "printScreen", 0)          \
    ROW(ScrollLock, "scrollLock", 0)            \
    ROW(Pause, "pause", 0)                      \
    ROW(NumpadEnter, "numpadEnter", 0)          \
    ROW(NumpadDivide, "numpadDivide", U'/')     \
    ROW(NumpadMultiply, "numpadMultiply", U'*') \
    ROW(NumpadPlus, "numpadPlus", U'+')         \
    ROW(NumpadMinus, "numpadMinus", U'-')       \
    ROW(NumpadPeriod, "numpadPeriod", U'.')     \
    ROW(NumpadEquals, "numpadEquals", U'=')     \
    ROW(Numpad0, "numpad0", U'0')               \
    ROW(Numpad1, "numpad1", U'1')               \
    ROW(Numpad2, "numpad2", U'2')               \
    ROW(Numpad3, "numpad3", U'3')               \
    ROW(Numpad4, "numpad4", U'4')               \
    ROW(Numpad5, "numpad5", U'5')               \
    ROW(Numpad6, "numpad6", U'6')               \
    ROW(Numpad7, "numpad7", U'7')               \
    ROW(Numpad8, "numpad8", U'8')               \
    ROW(Numpad9, "numpad9", U'9')               \
    ROW(F1, "f1", 0)                            \
    ROW(F2, "f2", 0)                            \
    ROW(F3, "f3", 0)                            \
    ROW(F4, "f4", 0)                            \
    ROW(F5, "f5", 0)                            \
    ROW(F6, "f6", 0)                            \
    ROW(F7, "f7", 0)                            \
    ROW(F8, "f8", 0)                            \
    ROW(F9, "f9", 0)                            \
    ROW(F10, "f10", 0)                          \
    ROW(F11, "f11", 0)                          \
    ROW(F12, "f12", 0)

// Values run without gaps from Space = 0 in table order: A is 15, Digit1 is 41, F12 is 105. Loops
// that cast an int to Key rely on this. Inserting or moving a row renumbers other keys, so a saved
// number would change its meaning where a saved control name would not. Order also settles ties:
// '/' stands in both Slash (8) and NumpadDivide (78), and Keyboard::FindKeyForCharacter returns
// the lower one. Digit0 (50) follows Digit9 (49), while Numpad0 comes before Numpad1, so computing
// a key from a digit works differently in the two blocks.
enum class Key {
// Uses the name alone but must accept three arguments, because each row passes three. The comma
// belongs to the expansion, so the last row is also followed by one and Count can come right after
// it.
#define ZENTREL_KEY_ENUM(name, path, character) name,
    // No enumerator is given an explicit value, which is what keeps the numbers equal to the row
    // positions in Key.cpp's array.
    ZENTREL_KEY_TABLE(ZENTREL_KEY_ENUM)
#undef ZENTREL_KEY_ENUM
        Count
};

// The number of real keys, 106 with the present table; valid indices are 0 to kKeyCount - 1. Count
// itself is no key: KeyName returns an empty view for it and KeyUsCharacter returns 0. As a
// compile-time constant it can size the arrays that hold one slot per key.
inline constexpr int kKeyCount = static_cast<int>(Key::Count);

// The control name of a key in binding paths, e.g. "upArrow".
std::string_view KeyName(Key key);

// The key whose control name is `name`, compared without regard to case.
std::optional<Key> KeyFromName(std::string_view name);

// The character the key types on a US layout (lower case), or 0.
char32_t KeyUsCharacter(Key key);

}  // namespace Engine
