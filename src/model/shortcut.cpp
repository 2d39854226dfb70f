/*
 * Turns shortcut codes into menu text and back, the second direction resting on the first:
 * TextToShortcut has no parser but tries codes until ShortcutToText gives the wanted text. Both
 * therefore depend on the installed namer, which has to be set before texts that need its names
 * are converted.
 */
#include "model/shortcut.h"

#include <cctype>

#include "model/key_names.h"

namespace kestrel {
namespace {
SpecialKeyNamer g_namer = nullptr;

// The menus' name of a shortcut's key: the key-name table's for the keys it shows, the digits
// alone for the number pad's digits, and the keyboard's own (from the Windows side) for the rest.
std::string MenuKeyName(uint16_t shortcut) {
    const uint8_t key = static_cast<uint8_t>(shortcut & 0xFF);
    if (key == 0) return std::string();
    if (IsMenuKey(key)) return std::string(KeyName(key));
    // Number pad codes run on from 0x60, so 0x65 gives '0' + 5, the text "5".
    if (key >= 0x60 && key <= 0x69) return std::string(1, static_cast<char>('0' + key - 0x60));
    return g_namer ? g_namer(shortcut) : std::string();
}
}  // namespace

void SetSpecialKeyNamer(SpecialKeyNamer namer) { g_namer = namer; }

std::string ShortcutToText(uint16_t shortcut) {
    std::string name = MenuKeyName(shortcut);
    // Without a key name there is no text at all: modifiers alone, such as 0x4000, give an empty
    // string and not "Ctrl+".
    if (name.empty()) return name;
    std::string result;
    if (shortcut & kShortcutShift) result += "Shift+";
    if (shortcut & kShortcutCtrl) result += "Ctrl+";
    if (shortcut & kShortcutAlt) result += "Alt+";
    return result + name;
}

uint16_t TextToShortcut(const std::string& text) {
    if (text.empty()) return 0;
    // The casts to unsigned char are needed because tolower is undefined for negative values other
    // than EOF.
    auto same = [](const std::string& a, const std::string& b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
                return false;
        return true;
    };
    // Every key with every combination of modifiers: the first whose text matches.
    static const uint16_t kModifiers[] = {0,
                                          kShortcutShift,
                                          kShortcutCtrl,
                                          kShortcutAlt,
                                          kShortcutShift | kShortcutCtrl,
                                          kShortcutShift | kShortcutAlt,
                                          kShortcutCtrl | kShortcutAlt,
                                          kShortcutShift | kShortcutCtrl | kShortcutAlt};
    // At most 8 x 255 texts are built. "ctrl+n" fails without modifiers and with Shift, then
    // matches at 0x4000 | 0x4E. Where two keys share a text, the lower code wins, so a code need
    // not survive the trip to text and back.
    for (uint16_t modifiers : kModifiers)
        for (uint16_t key = 1; key < 0x100; ++key) {
            const uint16_t shortcut = static_cast<uint16_t>(modifiers | key);
            if (same(ShortcutToText(shortcut), text)) return shortcut;
        }
    return 0;
}

std::vector<std::string> StandardShortcutTexts() {
    std::vector<std::string> texts{"(None)"};
    for (char letter = 'A'; letter <= 'Z'; ++letter) texts.push_back(std::string("Ctrl+") + letter);
    // The inner parentheses make a std::string first; prefix + "F" would add two character
    // pointers, which does not compile.
    for (const char* prefix : {"", "Ctrl+", "Shift+", "Shift+Ctrl+"})
        for (int n = 1; n <= 12; ++n) texts.push_back(prefix + ("F" + std::to_string(n)));
    for (const char* text : {"Ins", "Shift+Ins", "Ctrl+Ins", "Del", "Shift+Del", "Ctrl+Del", "Alt+BkSp", "Shift+Alt+BkSp"})
        texts.push_back(text);
    return texts;
}

}  // namespace kestrel
