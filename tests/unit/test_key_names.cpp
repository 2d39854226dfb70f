// The key-name table and the text form of shortcuts in command data, both ways, for every value a
// stored shortcut can hold.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>

#include "model/key_names.h"
#include "model/shortcut.h"

namespace kestrel {
namespace {

// The codes that are reserved, unassigned or left to the maker of a keyboard: no name.
const std::set<int>& UnnamedCodes() {
    static const std::set<int> codes = [] {
        std::set<int> s{0x00, 0x07, 0x0A, 0x0B, 0x0E, 0x0F, 0x5E, 0xB8, 0xB9, 0xE0, 0xE1, 0xE3, 0xE4, 0xE6, 0xFF};
        for (int c = 0x3A; c <= 0x40; ++c) s.insert(c);
        for (int c = 0x88; c <= 0x8F; ++c) s.insert(c);
        for (int c = 0x92; c <= 0x9F; ++c) s.insert(c);
        for (int c = 0xC1; c <= 0xDA; ++c) s.insert(c);
        for (int c = 0xE8; c <= 0xF5; ++c) s.insert(c);
        return s;
    }();
    return codes;
}

TEST(KeyNames, EveryKeyOfAKeyboardHasOneNameOfItsOwn) {
    std::map<std::string, int> byName;
    for (int code = 0; code < 256; ++code) {
        const std::string name(KeyName(static_cast<uint8_t>(code)));
        SCOPED_TRACE(code);
        EXPECT_EQ(name.empty(), UnnamedCodes().count(code) == 1) << name;
        if (name.empty()) continue;
        // A name is one word: it cannot be taken for a "+" between parts or for spaces around them.
        for (char c : name) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << name;
        std::string folded;
        for (char c : name) folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_TRUE(byName.emplace(folded, code).second) << name << " also names " << byName[folded];
    }
    const std::pair<int, const char*> known[] = {
        {0x08, "BkSp"}, {0x0D, "Enter"}, {0x1B, "Esc"},  {0x20, "Space"}, {0x21, "PgUp"},    {0x2E, "Del"},
        {0x30, "0"},    {0x39, "9"},     {0x41, "A"},    {0x5A, "Z"},     {0x60, "Num0"},    {0x69, "Num9"},
        {0x6B, "NumAdd"}, {0x70, "F1"},  {0x79, "F10"},  {0x87, "F24"},   {0xBB, "OemPlus"}, {0xFE, "OemClear"},
    };
    for (const auto& [code, name] : known) EXPECT_EQ(KeyName(static_cast<uint8_t>(code)), name);
}

// Every 16-bit value: written as text when it has a text form, and that text reads back as the
// value; the others (written as numbers) are 0, unnamed keys and values with other bits set.
TEST(ShortcutDataText, EveryValueWithATextReadsBackAsItself) {
    size_t texts = 0;
    for (uint32_t v = 0; v <= 0xFFFF; ++v) {
        const uint16_t shortcut = static_cast<uint16_t>(v);
        const std::string text = ShortcutDataText(shortcut);
        const bool otherBits = (shortcut & 0x1F00) != 0;
        const bool named = UnnamedCodes().count(shortcut & 0xFF) == 0;
        ASSERT_EQ(!text.empty(), named && !otherBits) << v;
        ASSERT_LT(text.size(), kMaxShortcutText);
        if (text.empty()) continue;
        ++texts;
        uint16_t back = 0;
        std::string why;
        ASSERT_TRUE(ParseShortcutText(text, back, why)) << text << ": " << why;
        ASSERT_EQ(back, shortcut) << text;
    }
    EXPECT_EQ(texts, 8u * (256 - UnnamedCodes().size()));
}

TEST(ShortcutDataText, TextsAsWrittenAndAsPeopleWriteThem) {
    const struct {
        const char* text;
        uint16_t shortcut;
        const char* written;  // nullptr: the text itself
    } cases[] = {
        {"Ctrl+N", 16462, nullptr},
        {"Ctrl+Shift+N", kShortcutCtrl | kShortcutShift | 'N', nullptr},
        {"Shift+Ctrl+N", kShortcutCtrl | kShortcutShift | 'N', "Ctrl+Shift+N"},
        {"ctrl+n", 16462, "Ctrl+N"},
        {"Control+N", 16462, "Ctrl+N"},
        {" Ctrl + N ", 16462, "Ctrl+N"},
        {"Ctrl+Alt+Shift+Del", kShortcutCtrl | kShortcutAlt | kShortcutShift | 0x2E, nullptr},
        {"Alt+Shift+Ctrl+Del", kShortcutCtrl | kShortcutAlt | kShortcutShift | 0x2E, "Ctrl+Alt+Shift+Del"},
        {"Alt+BkSp", kShortcutAlt | 0x08, nullptr},
        {"Alt+Backspace", kShortcutAlt | 0x08, "Alt+BkSp"},
        {"Escape", 0x1B, "Esc"},
        {"PageDown", 0x22, "PgDn"},
        {"F5", 0x74, nullptr},
        {"Shift+F12", kShortcutShift | 0x7B, nullptr},
        {"0", 0x30, nullptr},
        {"Num0", 0x60, nullptr},
        {"Ctrl+NumAdd", kShortcutCtrl | 0x6B, nullptr},
        {"Shift", 0x10, nullptr},                          // the key itself, alone
        {"Ctrl+Shift", kShortcutCtrl | 0x10, nullptr},     // the last part is the key
        {"Shift+Shift", kShortcutShift | 0x10, nullptr},
        {"", 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        uint16_t shortcut = 1;
        std::string why;
        ASSERT_TRUE(ParseShortcutText(c.text, shortcut, why)) << why;
        EXPECT_EQ(shortcut, c.shortcut);
        EXPECT_EQ(ShortcutDataText(shortcut), c.written ? c.written : c.text);
    }
    // Values with no text form.
    for (uint16_t v : {0x0000, 0x4000, 0x4007, 0x40FF, 0x0141, 0x1041, 0xFFFF}) EXPECT_EQ(ShortcutDataText(v), "") << v;
}

TEST(ShortcutDataText, TextsThatAreNoShortcutSayWhy) {
    const struct {
        const char* text;
        const char* why;
    } cases[] = {
        {"Ctrl+", "no key after the last \"+\""},
        {"+N", "a \"+\" with nothing before it"},
        {"Ctrl++N", "a \"+\" with nothing before it"},
        {"Ctrl+Ctrl+N", "\"Ctrl\" is given twice"},
        {"Control+Ctrl+N", "\"Ctrl\" is given twice"},
        {"Hyper+N", "\"Hyper\" is not a modifier (Ctrl, Alt, Shift) and only the last part names the key"},
        {"N+Ctrl", "\"N\" is not a modifier"},
        {"Ctrl+QQ", "no key is named \"QQ\""},
        {"Ctrl+F25", "no key is named \"F25\""},
        {"(None)", "no key is named \"(None)\""},
        {"Ctrl N", "no key is named \"Ctrl N\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        uint16_t shortcut = 7;
        std::string why;
        EXPECT_FALSE(ParseShortcutText(c.text, shortcut, why));
        EXPECT_EQ(why.compare(0, std::string(c.why).size(), c.why), 0) << why;
        EXPECT_EQ(shortcut, 7);
    }
}

// The menus show the table's names for the keys they name themselves, in their own order of
// modifiers; the number pad's digits as digits; and leave the rest to the keyboard.
TEST(ShortcutDataText, MenusShowTheTablesNamesInTheirOwnOrder) {
    for (int code = 1; code < 256; ++code) {
        const uint8_t key = static_cast<uint8_t>(code);
        SCOPED_TRACE(code);
        if (IsMenuKey(key)) {
            EXPECT_EQ(ShortcutToText(key), KeyName(key));
            EXPECT_EQ(ShortcutToText(kShortcutCtrl | kShortcutShift | key), "Shift+Ctrl+" + std::string(KeyName(key)));
        } else if (code >= 0x60 && code <= 0x69) {
            EXPECT_EQ(ShortcutToText(key), std::string(1, static_cast<char>('0' + code - 0x60)));
        } else {
            EXPECT_EQ(ShortcutToText(key), "");  // no keyboard names installed in this test
        }
    }
    for (const char* name : {"BkSp", "Tab", "Enter", "Esc", "Space", "PgUp", "PgDn", "End", "Home", "Left", "Up", "Right",
                             "Down", "Ins", "Del", "F1", "F24", "A", "7"}) {
        uint16_t key = 0;
        std::string why;
        ASSERT_TRUE(ParseShortcutText(name, key, why)) << name;
        EXPECT_TRUE(IsMenuKey(static_cast<uint8_t>(key))) << name;
    }
}

}  // namespace
}  // namespace kestrel
