/*
 * Turns shortcuts into text such as "Ctrl+Shift+A" and reads such text back. A constant table
 * built by the compiler holds the name, length and menu flag for each key code: writing indexes it
 * by code, reading searches it by name and then tries a short list of other spellings. Since the
 * table is searched first, a key name that was written reads back as the same key. Nothing here
 * changes after compilation, so the functions may be called in any order.
 */
#include "model/key_names.h"

#include <array>
#include <cctype>
#include <cstring>

#include "model/shortcut.h"

namespace kestrel {
namespace {

struct KeyEntry {
    uint8_t code;
    const char* name;
    bool menu;  // the menus show this name (IsMenuKey)
};

// Every named virtual-key code. Letters, digits and F1 to F24 are made below; the names of keys
// whose character depends on the keyboard layout are those of their codes (Oem1 is ";" on a US
// keyboard and "ü" on a German one).
constexpr KeyEntry kNamedKeys[] = {
    {0x01, "LButton", false},       {0x02, "RButton", false},        {0x03, "Cancel", false},
    {0x04, "MButton", false},       {0x05, "XButton1", false},       {0x06, "XButton2", false},
    {0x08, "BkSp", true},           {0x09, "Tab", true},             {0x0C, "Clear", false},
    {0x0D, "Enter", true},          {0x10, "Shift", false},          {0x11, "Ctrl", false},
    {0x12, "Alt", false},           {0x13, "Pause", false},          {0x14, "CapsLock", false},
    {0x15, "Kana", false},          {0x16, "ImeOn", false},          {0x17, "Junja", false},
    {0x18, "Final", false},         {0x19, "Kanji", false},          {0x1A, "ImeOff", false},
    {0x1B, "Esc", true},            {0x1C, "Convert", false},        {0x1D, "NonConvert", false},
    {0x1E, "Accept", false},        {0x1F, "ModeChange", false},     {0x20, "Space", true},
    {0x21, "PgUp", true},           {0x22, "PgDn", true},            {0x23, "End", true},
    {0x24, "Home", true},           {0x25, "Left", true},            {0x26, "Up", true},
    {0x27, "Right", true},          {0x28, "Down", true},            {0x29, "Select", false},
    {0x2A, "Print", false},         {0x2B, "Execute", false},        {0x2C, "PrintScreen", false},
    {0x2D, "Ins", true},            {0x2E, "Del", true},             {0x2F, "Help", false},
    {0x5B, "LWin", false},          {0x5C, "RWin", false},           {0x5D, "Apps", false},
    {0x5F, "Sleep", false},         {0x6A, "NumMultiply", false},    {0x6B, "NumAdd", false},
    {0x6C, "NumSeparator", false},  {0x6D, "NumSubtract", false},    {0x6E, "NumDecimal", false},
    {0x6F, "NumDivide", false},     {0x90, "NumLock", false},        {0x91, "ScrollLock", false},
    {0xA0, "LShift", false},        {0xA1, "RShift", false},         {0xA2, "LCtrl", false},
    {0xA3, "RCtrl", false},         {0xA4, "LAlt", false},           {0xA5, "RAlt", false},
    {0xA6, "BrowserBack", false},   {0xA7, "BrowserForward", false}, {0xA8, "BrowserRefresh", false},
    {0xA9, "BrowserStop", false},   {0xAA, "BrowserSearch", false},  {0xAB, "BrowserFavorites", false},
    {0xAC, "BrowserHome", false},   {0xAD, "VolumeMute", false},     {0xAE, "VolumeDown", false},
    {0xAF, "VolumeUp", false},      {0xB0, "MediaNext", false},      {0xB1, "MediaPrevious", false},
    {0xB2, "MediaStop", false},     {0xB3, "MediaPlayPause", false}, {0xB4, "LaunchMail", false},
    {0xB5, "LaunchMedia", false},   {0xB6, "LaunchApp1", false},     {0xB7, "LaunchApp2", false},
    {0xBA, "Oem1", false},          {0xBB, "OemPlus", false},        {0xBC, "OemComma", false},
    {0xBD, "OemMinus", false},      {0xBE, "OemPeriod", false},      {0xBF, "Oem2", false},
    {0xC0, "Oem3", false},          {0xDB, "Oem4", false},           {0xDC, "Oem5", false},
    {0xDD, "Oem6", false},          {0xDE, "Oem7", false},           {0xDF, "Oem8", false},
    {0xE2, "Oem102", false},        {0xE5, "ProcessKey", false},     {0xE7, "Packet", false},
    {0xF6, "Attn", false},          {0xF7, "CrSel", false},          {0xF8, "ExSel", false},
    {0xF9, "ErEof", false},         {0xFA, "Play", false},           {0xFB, "Zoom", false},
    {0xFC, "NoName", false},        {0xFD, "Pa1", false},            {0xFE, "OemClear", false},
};

// Names read for keys besides the table's own.
constexpr KeyEntry kOtherNames[] = {
    {0x08, "Backspace", false}, {0x1B, "Escape", false}, {0x0D, "Return", false}, {0x2D, "Insert", false},
    {0x2E, "Delete", false},    {0x21, "PageUp", false}, {0x22, "PageDown", false},
};

// Indexed directly by key code. A size of 0 marks a code without a name, and both writing and
// reading rely on that.
struct Names {
    std::array<char[20], 256> text{};  // per code, ending in a zero; empty for none
    std::array<uint8_t, 256> size{};   // of each text
    std::array<bool, 256> menu{};
};

// A text holds at most 19 characters and its zero. A longer name would write outside the array,
// which is an error during constant evaluation, so it stops the build instead of damaging memory.
constexpr void Put(Names& n, uint8_t code, const char* name, bool menu) {
    size_t i = 0;
    for (; name[i]; ++i) n.text[code][i] = name[i];
    n.text[code][i] = 0;
    n.size[code] = static_cast<uint8_t>(i);
    n.menu[code] = menu;
}

constexpr Names MakeNames() {
    Names n{};
    for (const KeyEntry& e : kNamedKeys) Put(n, e.code, e.name, e.menu);
    for (int d = 0; d <= 9; ++d) {
        const char digit[2] = {static_cast<char>('0' + d), 0};
        Put(n, static_cast<uint8_t>(0x30 + d), digit, true);
        // The digit keys already own the plain names "0" to "9", so the keypad needs the prefix to
        // be told apart when read: "5" is 0x35 and "Num5" is 0x65.
        const char numpad[5] = {'N', 'u', 'm', static_cast<char>('0' + d), 0};
        Put(n, static_cast<uint8_t>(0x60 + d), numpad, false);
    }
    for (int l = 0; l < 26; ++l) {
        const char letter[2] = {static_cast<char>('A' + l), 0};
        Put(n, static_cast<uint8_t>(0x41 + l), letter, true);
    }
    for (int f = 1; f <= 24; ++f) {
        // One-digit numbers end early with a zero in the third place: 5 gives "F5" at code 0x74,
        // 12 gives "F12" at 0x7B.
        const char name[4] = {'F', static_cast<char>(f < 10 ? '0' + f : '0' + f / 10), static_cast<char>(f < 10 ? 0 : '0' + f % 10), 0};
        Put(n, static_cast<uint8_t>(0x6F + f), name, true);
    }
    return n;
}

// Being constexpr, the table is complete before any code runs, so it can be used during the
// start-up of other static objects.
constexpr Names kNames = MakeNames();

// The casts to unsigned char are needed because std::tolower is undefined for negative values
// other than EOF, which bytes above 0x7F can be where char is signed.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// Strips spaces only, not tabs. The result points into the caller's characters and is valid only
// as long as they are.
std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// The code a key name stands for; 0 for none.
uint8_t KeyOfName(std::string_view name) {
    // Code 0 is left out because 0 means "none" here. An empty name matches nothing, since codes
    // without a name are skipped.
    for (int code = 1; code < 256; ++code)
        if (kNames.size[code] && SameIgnoringCase(name, KeyName(static_cast<uint8_t>(code)))) return static_cast<uint8_t>(code);
    // These spellings are read but not written: "Escape" gives 0x1B, which is written as "Esc".
    for (const KeyEntry& e : kOtherNames)
        if (SameIgnoringCase(name, e.name)) return e.code;
    return 0;
}

// The modifier bit a name stands for; 0 for none.
uint16_t ModifierOfName(std::string_view name) {
    if (SameIgnoringCase(name, "Ctrl") || SameIgnoringCase(name, "Control")) return kShortcutCtrl;
    if (SameIgnoringCase(name, "Alt")) return kShortcutAlt;
    if (SameIgnoringCase(name, "Shift")) return kShortcutShift;
    return 0;
}

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

}  // namespace

// The view points into the constant table, so it stays valid for the whole run; it is empty for a
// code without a name.
std::string_view KeyName(uint8_t key) { return std::string_view(kNames.text[key], kNames.size[key]); }

bool IsMenuKey(uint8_t key) { return kNames.menu[key]; }

// Gives the number of characters written, without a closing zero; 0 means that the shortcut has no
// text, and then `out` is untouched.
size_t WriteShortcutText(uint16_t shortcut, char (&out)[kMaxShortcutText]) {
    constexpr uint16_t kModifiers = kShortcutShift | kShortcutCtrl | kShortcutAlt;
    // Bits outside the three modifiers and the key code are refused rather than dropped, or two
    // different shortcuts would get the same text.
    if ((shortcut & ~(kModifiers | 0xFF)) != 0) return 0;
    const std::string_view name = KeyName(static_cast<uint8_t>(shortcut & 0xFF));
    if (name.empty()) return 0;
    size_t n = 0;
    const auto put = [&](std::string_view text) {
        // The length is not checked here, so kMaxShortcutText must cover the longest case: 15
        // characters for all three modifiers plus 16 for "BrowserFavorites", 31 in all. A longer
        // key name raises that need.
        std::memcpy(out + n, text.data(), text.size());
        n += text.size();
    };
    if (shortcut & kShortcutCtrl) put("Ctrl+");
    if (shortcut & kShortcutAlt) put("Alt+");
    if (shortcut & kShortcutShift) put("Shift+");
    put(name);
    return n;
}

std::string ShortcutDataText(uint16_t shortcut) {
    char text[kMaxShortcutText];
    // The text is filled while the arguments are evaluated, before the string copies it. A
    // shortcut without a text gives an empty string.
    return std::string(text, WriteShortcutText(shortcut, text));
}

// Cuts the text at each "+": every part but the last must be a modifier, in any order, and the
// last must be a key. So " shift + ctrl + a " gives Ctrl and Shift with key 0x41. `shortcut` is
// set only on success and `why` only on failure.
bool ParseShortcutText(std::string_view text, uint16_t& shortcut, std::string& why) {
    // Blank text is valid and means no shortcut, so it must be caught before the loop, which would
    // report a missing key.
    if (Trimmed(text).empty()) {
        shortcut = 0;
        return true;
    }
    uint16_t modifiers = 0;
    for (;;) {
        const size_t plus = text.find('+');
        const std::string_view part = Trimmed(text.substr(0, plus));
        // The last part is looked up as a key only, so "Ctrl" alone is the key 0x11 and not a
        // modifier. No key name contains a "+", which is why cutting there cannot split one.
        if (plus == std::string_view::npos) {
            const uint8_t key = KeyOfName(part);
            if (key == 0) {
                why = part.empty() ? "no key after the last \"+\"" : "no key is named " + Quoted(part);
                return false;
            }
            shortcut = static_cast<uint16_t>(modifiers | key);
            return true;
        }
        const uint16_t modifier = ModifierOfName(part);
        if (modifier == 0) {
            // "Ctrl++" ends here, because the second "+" has an empty part before it; the plus key
            // is read by its name, "OemPlus".
            why = part.empty() ? "a \"+\" with nothing before it"
                               : Quoted(part) + " is not a modifier (Ctrl, Alt, Shift) and only the last part names the key";
            return false;
        }
        // Compares bits, not spellings, so "Ctrl+Control+A" is refused too.
        if (modifiers & modifier) {
            why = Quoted(part) + " is given twice";
            return false;
        }
        modifiers |= modifier;
        text.remove_prefix(plus + 1);
    }
}

}  // namespace kestrel
