// The conversion at the Win32 boundary: UTF-8 <-> UTF-16 for the wide API, never failing, with
// U+FFFD for each bad part; what it gives is what the system's own wide calls take and return.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "platform/wide_text.h"

namespace kestrel::platform {
namespace {

// Each row is checked in both directions, so its two texts must be exact counterparts.
struct WellFormedCase {
    const char* name;
    std::string utf8;
    std::wstring utf16;
};

TEST(WideText, WellFormedTextGoesBothWaysUnchanged) {
    // Literals are split after a hex escape when a letter such as "e" or "b" follows, because the
    // escape would otherwise take that letter as another digit. The row with a zero inside gives
    // its length, or the string would end at the zero.
    const WellFormedCase cases[] = {
        {"empty", "", L""},
        {"ascii", "File", L"File"},
        {"latin", "Gr\xC3\xBC\xC3\x9F" "e", L"Gr\u00FC\u00DFe"},
        {"cyrillic", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82", L"\u041F\u0440\u0438\u0432\u0435\u0442"},
        {"greek", "\xCE\x93\xCE\xB5\xCE\xB9\xCE\xAC", L"\u0393\u03B5\u03B9\u03AC"},
        {"cjk", "\xE4\xBD\xA0\xE5\xA5\xBD", L"\u4F60\u597D"},
        {"beyond the BMP (a surrogate pair)", "\xF0\x9F\x98\x80", L"\xD83D\xDE00"},
        {"embedded zero", std::string("a\0b", 3), std::wstring(L"a\0b", 3)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Widen(c.utf8), c.utf16) << c.name;
        EXPECT_EQ(Narrow(c.utf16), c.utf8) << c.name;
    }
}

// Used one way only: for Widen the UTF-8 is the input, for Narrow it is the expected result, in
// which EF BF BD is U+FFFD.
struct BadCase {
    const char* name;
    std::string utf8;
    std::wstring utf16;
};

// Bytes that begin a valid sequence count as one bad part together: E4 BD cut short gives one
// U+FFFD. Bytes that cannot belong together count singly: C0 starts no sequence, so C0 AF gives
// two, and A0 may not follow ED, so ED A0 80 gives three.
TEST(WideText, EachBadUtf8PartBecomesOneReplacementCharacter) {
    const BadCase cases[] = {
        {"stray continuation byte", "a\x80" "b", L"a\uFFFDb"},
        {"sequence cut short", "a\xE4\xBD", L"a\uFFFD"},
        {"cut short before a letter", "\xE4\xBD" "b", L"\uFFFDb"},
        {"overlong slash", "\xC0\xAF", L"\uFFFD\uFFFD"},
        {"surrogate encoded", "\xED\xA0\x80", L"\uFFFD\uFFFD\uFFFD"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", L"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"Windows-1252 byte (not UTF-8)", "Gr\xFC\xDF" "e", L"Gr\uFFFD\uFFFDe"},
    };
    for (const auto& c : cases) EXPECT_EQ(Widen(c.utf8), c.utf16) << c.name;
}

// After a lone surrogate the next unit must be looked at afresh: in D83D D83D DE00 the first unit
// is replaced, while the second still pairs with DE00 and gives F0 9F 98 80.
TEST(WideText, EachLoneSurrogateBecomesOneReplacementCharacter) {
    const BadCase cases[] = {
        {"lone high surrogate at the end", "a\xEF\xBF\xBD", L"a\xD83D"},
        {"lone low surrogate", "\xEF\xBF\xBD" "b", L"\xDE00" L"b"},
        {"high surrogate before a letter", "\xEF\xBF\xBD" "b", L"\xD83D" L"b"},
        {"two high surrogates", "\xEF\xBF\xBD\xF0\x9F\x98\x80", L"\xD83D\xD83D\xDE00"},
    };
    for (const auto& c : cases) EXPECT_EQ(Narrow(c.utf16), c.utf8) << c.name;
}

// What Widen gives is what the system's own UTF-8 conversion gives, so text handed to a wide call
// and read back through it is the same.
TEST(WideText, AgreesWithTheSystemsConversionAndSurvivesAWindowText) {
    const std::string text = "Gr\xC3\xBC\xC3\x9F" "e \xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 "
                             "\xCE\x93\xCE\xB5\xCE\xB9\xCE\xAC \xE4\xBD\xA0\xE5\xA5\xBD \xF0\x9F\x98\x80";
    wchar_t system[64] = {};
    // The flag makes the call return 0 for malformed input, so the assertion below also proves the
    // sample well formed. With an explicit length no terminator is counted, and n covers the text
    // alone.
    const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()),
                                      system, 64);
    ASSERT_GT(n, 0);
    EXPECT_EQ(Widen(text), std::wstring(system, n));

    // STATIC is a system class and needs no registration; under HWND_MESSAGE the window is
    // message-only and does not appear on screen.
    HWND window = CreateWindowExW(0, L"STATIC", Widen(text).c_str(), 0, 0, 0, 10, 10, HWND_MESSAGE, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    wchar_t back[64] = {};
    const int length = GetWindowTextW(window, back, 64);
    // Destroyed before the comparison, so a failed check leaves no window behind.
    DestroyWindow(window);
    EXPECT_EQ(Narrow(std::wstring_view(back, length)), text);
}

}  // namespace
}  // namespace kestrel::platform
