// The names of keys, and the text form of shortcuts in command data: "Ctrl+Shift+N", "F5",
// "Alt+BkSp". One table names every virtual-key code that a key on some keyboard sends; it is the
// same on every system and keyboard layout, so that a data file reads the same everywhere.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kestrel {

// The name of virtual-key code `key` ("N", "F5", "PgUp", "Num0", "OemPlus"); empty for the codes
// that are reserved, unassigned or left to the maker of a keyboard, and for 0.
std::string_view KeyName(uint8_t key);

// Whether the menus name the key as the table does: the keys a menu's shortcut column shows
// without asking the keyboard (letters, digits, F1 to F24, the editing and moving keys).
bool IsMenuKey(uint8_t key);

// The most bytes a shortcut's text takes ("Ctrl+Alt+Shift+" and the longest key name).
constexpr size_t kMaxShortcutText = 40;

// Writes the text form of `shortcut` at `out` and returns its length: the modifiers in the order
// Ctrl, Alt, Shift, each followed by "+", then the key's name. 0 for a shortcut that has no text
// form: 0 itself (no shortcut, the empty text), a key code without a name, or bits set besides
// the key code and the three modifiers. Data writes those as numbers.
size_t WriteShortcutText(uint16_t shortcut, char (&out)[kMaxShortcutText]);
std::string ShortcutDataText(uint16_t shortcut);

// Reads a shortcut's text form: modifiers ("Ctrl" or "Control", "Alt", "Shift") in any order, each
// at most once, then one key name; "+" between them, spaces around the parts ignored, names
// compared without regard to case; a few other names are taken for keys ("Backspace", "Escape",
// "Return", "Insert", "Delete", "PageUp", "PageDown"). The empty text is 0 (no shortcut).
// Returns false, with what is wrong in `why`, for any other text.
bool ParseShortcutText(std::string_view text, uint16_t& shortcut, std::string& why);

}  // namespace kestrel
