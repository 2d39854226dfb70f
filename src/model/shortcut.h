// Shortcut keys: virtual-key code in the low byte, plus 0x2000 Shift, 0x4000 Ctrl, 0x8000 Alt.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kestrel {

constexpr uint16_t kShortcutShift = 0x2000;
constexpr uint16_t kShortcutCtrl = 0x4000;
constexpr uint16_t kShortcutAlt = 0x8000;

// The menu text of a shortcut, such as "Ctrl+N" or "Shift+F5"; empty for 0 and for keys that
// have no name here (the Windows side adds the keyboard's own names for the rest).
std::string ShortcutToText(uint16_t shortcut);

// The shortcut whose text is `text` (compared without regard to case, with the modifiers in the
// order ShortcutToText writes them); 0 when no shortcut has that text.
uint16_t TextToShortcut(const std::string& text);

// The shortcut texts a user picks from, in order: "(None)", Ctrl+A to Ctrl+Z, F1 to F12 alone and
// with Ctrl, Shift and Shift+Ctrl, then the insert, delete and backspace combinations (83 texts).
std::vector<std::string> StandardShortcutTexts();

// Names for the keys the portable table does not know; installed by the Windows side.
using SpecialKeyNamer = std::string (*)(uint16_t shortcut);
void SetSpecialKeyNamer(SpecialKeyNamer namer);

}  // namespace kestrel
