/*
 * Converts shortcut codes to menu texts and back. The way back has no parser of its own: it makes
 * the texts of candidate codes with the same function and compares them, so both directions follow
 * one set of names. Keys outside the built-in table get their names through one file-wide function
 * pointer, which has to be set before such texts can be made or found.
 */
#include "model/shortcut.h"

#include <cctype>

namespace kestrel {
namespace {
SpecialKeyNamer g_namer = nullptr;

std::string KeyName(uint16_t shortcut) {
    const unsigned key = shortcut & 0xFF;
    static const char* const kNavigation[] = {"Space", "PgUp", "PgDn", "End", "Home", "Left", "Up", "Right", "Down"};
    if (key == 0) return std::string();
    if (key == 0x08) return "BkSp";
    if (key == 0x09) return "Tab";
    if (key == 0x0D) return "Enter";
    if (key == 0x1B) return "Esc";
    if (key >= 0x20 && key <= 0x28) return kNavigation[key - 0x20];
    if (key == 0x2D) return "Ins";
    if (key == 0x2E) return "Del";
    if (key >= 0x30 && key <= 0x39) return std::string(1, static_cast<char>(key));
    if (key >= 0x41 && key <= 0x5A) return std::string(1, static_cast<char>(key));
    // Keypad digits share their text with the main digits: 0x61 gives "1", as 0x31 does, so
    // TextToShortcut("1") returns 0x31, which it tries first.
    if (key >= 0x60 && key <= 0x69) return std::string(1, static_cast<char>('0' + key - 0x60));
    if (key >= 0x70 && key <= 0x87) return "F" + std::to_string(key - 0x6F);
    return g_namer ? g_namer(shortcut) : std::string();
}
}  // namespace

void SetSpecialKeyNamer(SpecialKeyNamer namer) { g_namer = namer; }

std::string ShortcutToText(uint16_t shortcut) {
    std::string name = KeyName(shortcut);
    // Without a key name the modifiers are dropped too, so a bare "Ctrl+" does not come out.
    if (name.empty()) return name;
    std::string result;
    if (shortcut & kShortcutShift) result += "Shift+";
    if (shortcut & kShortcutCtrl) result += "Ctrl+";
    if (shortcut & kShortcutAlt) result += "Alt+";
    return result + name;
}

uint16_t TextToShortcut(const std::string& text) {
    if (text.empty()) return 0;
    auto same = [](const std::string& a, const std::string& b) {
        if (a.size() != b.size()) return false;
        // The casts matter: tolower is undefined for a negative char, which a byte above 0x7F can
        // be.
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
    // "ctrl+n" fails with no modifier and with Shift, then matches at 0x4000 | 0x4E = 0x404E.
    // Nameless keys give an empty text, which cannot equal `text` here.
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
    // The prefixes put Shift before Ctrl as ShortcutToText does; in another order TextToShortcut
    // would not find these texts.
    for (const char* prefix : {"", "Ctrl+", "Shift+", "Shift+Ctrl+"})
        for (int n = 1; n <= 12; ++n) texts.push_back(prefix + ("F" + std::to_string(n)));
    for (const char* text : {"Ins", "Shift+Ins", "Ctrl+Ins", "Del", "Shift+Del", "Ctrl+Del", "Alt+BkSp", "Shift+Alt+BkSp"})
        texts.push_back(text);
    return texts;
}

}  // namespace kestrel
