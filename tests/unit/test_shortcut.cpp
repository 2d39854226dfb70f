// Shortcut texts and back: every text the customise dialog offers reads back as its shortcut.
#include <gtest/gtest.h>

#include "model/shortcut.h"

namespace kestrel {
namespace {

// Checks the two directions between shortcut texts and 16-bit values, a key code joined with
// modifier bits. The first test reads chosen texts, good and bad; the second takes the whole
// offered list through TextToShortcut and back through ShortcutToText.
TEST(ShortcutText, TextsReadBackAsTheirShortcuts) {
    const struct {
        const char* text;
        uint16_t shortcut;
    } cases[] = {
        {"Ctrl+Q", kShortcutCtrl | 'Q'},
        {"ctrl+q", kShortcutCtrl | 'Q'},
        {"F5", 0x74},
        {"Shift+Ctrl+F12", kShortcutShift | kShortcutCtrl | 0x7B},
        {"Shift+Alt+BkSp", kShortcutShift | kShortcutAlt | 0x08},
        {"Ins", 0x2D},
        {"Ctrl+Del", kShortcutCtrl | 0x2E},
        {"A", 'A'},
        {"Ctrl+1", kShortcutCtrl | '1'},
        {"", 0},
        {"(None)", 0},
        {"Ctrl+", 0},
        {"Ctrl+Shift+F1", 0},  // the modifiers in another order are not a shortcut's text
        {"Hyper+Q", 0},
        {"Ctrl+QQ", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextToShortcut(c.text), c.shortcut) << c.text;
        // 0 is the answer for "(None)" and for unreadable text alike, so those rows have no text
        // to compare.
        if (c.shortcut) {
            EXPECT_EQ(ShortcutToText(TextToShortcut(c.text)), ShortcutToText(c.shortcut)) << c.text;
        }
    }
}

TEST(ShortcutText, EveryOfferedTextIsAShortcutWrittenTheSameWay) {
    const std::vector<std::string> texts = StandardShortcutTexts();
    ASSERT_EQ(texts.size(), 83u);
    EXPECT_EQ(texts.front(), "(None)");
    EXPECT_EQ(texts[1], "Ctrl+A");
    EXPECT_EQ(texts[27], "F1");
    EXPECT_EQ(texts[74], "Shift+Ctrl+F12");
    EXPECT_EQ(texts.back(), "Shift+Alt+BkSp");
    // Starts at 1 because entry 0, "(None)", reads as 0, which the loop rejects. The exact text
    // must return, so spelling and modifier order count.
    for (size_t i = 1; i < texts.size(); ++i) {
        const uint16_t shortcut = TextToShortcut(texts[i]);
        EXPECT_NE(shortcut, 0) << texts[i];
        EXPECT_EQ(ShortcutToText(shortcut), texts[i]);
    }
}

}  // namespace
}  // namespace kestrel
