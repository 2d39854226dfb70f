// The text helper: UTF-8 checks, conversions, counting and cutting, case and mnemonics.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/text/utf8.h"

namespace kestrel::text {
namespace {

// "Grüße Привет Γειά 你好 😀": one, two, three and four bytes a character.
const std::string kMixed = "Gr\xC3\xBC\xC3\x9F" "e \xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 "
                           "\xCE\x93\xCE\xB5\xCE\xB9\xCE\xAC \xE4\xBD\xA0\xE5\xA5\xBD \xF0\x9F\x98\x80";

std::string Utf8Of(char32_t c) {
    std::string s;
    AppendUtf8(s, c);
    return s;
}

TEST(Utf8, WellFormedTextDecodesToItsCodePoints) {
    const std::pair<std::string, std::vector<char32_t>> cases[] = {
        {"", {}},
        {"A&b", {'A', '&', 'b'}},
        {"\xC2\x80", {0x80}},
        {"\xDF\xBF", {0x7FF}},
        {"\xE0\xA0\x80", {0x800}},
        {"\xED\x9F\xBF", {0xD7FF}},  // just below the surrogates
        {"\xEE\x80\x80", {0xE000}},  // just above them
        {"\xEF\xBF\xBF", {0xFFFF}},
        {"\xF0\x90\x80\x80", {0x10000}},
        {"\xF4\x8F\xBF\xBF", {0x10FFFF}},
        {"\xD0\xA4\xE4\xBD\xA0\xF0\x9F\x98\x80", {0x424, 0x4F60, 0x1F600}},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(IsValidUtf8(text));
        std::vector<char32_t> got;
        char32_t c;
        for (size_t at = 0; at < text.size();) {
            ASSERT_TRUE(DecodeUtf8(text, at, c));
            got.push_back(c);
        }
        EXPECT_EQ(got, expected);
        std::string again;
        for (char32_t e : expected) AppendUtf8(again, e);
        EXPECT_EQ(again, text);
        EXPECT_EQ(ValidUtf8(text, OnInvalid::Raise), text);
    }
}

// Each bad part: where it is found, and the text with one U+FFFD for each maximal bad part.
TEST(Utf8, BadPartsAreFoundAndReplacedOneByOne) {
    const std::string r = "\xEF\xBF\xBD";  // U+FFFD
    struct Case {
        const char* what;
        std::string text;
        size_t firstBad;
        std::string replaced;
    };
    const Case cases[] = {
        {"a lone continuation byte", "a\x80" "b", 1, "a" + r + "b"},
        {"a sequence cut short by the end", "ab\xE2\x82", 2, "ab" + r},
        {"a sequence cut short by a letter", "\xE2\x82" "A", 0, r + "A"},
        {"a bad continuation byte", "\xC3\x28", 0, r + "("},
        {"an overlong two-byte form", "\xC1\x81", 0, r + r},
        {"an overlong zero byte", "\xC0\x80", 0, r + r},
        {"an overlong three-byte form", "\xE0\x82\xAC", 0, r + r + r},
        {"an overlong four-byte form", "\xF0\x80\x80\xAF", 0, r + r + r + r},
        {"a high surrogate's code", "x\xED\xA0\x80", 1, "x" + r + r + r},
        {"a low surrogate's code", "\xED\xBF\xBF", 0, r + r + r},
        {"above U+10FFFF", "\xF4\x90\x80\x80", 0, r + r + r + r},
        {"a byte that never begins a character", "\xF5\x80", 0, r + r},
        {"FF", "ok\xFF", 2, "ok" + r},
        {"a four-byte form cut short", "\xF0\x9F\x98" "!", 0, r + "!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(IsValidUtf8(c.text));
        EXPECT_EQ(FindInvalidUtf8(c.text), c.firstBad);
        EXPECT_EQ(ValidUtf8(c.text, OnInvalid::Replace), c.replaced);
        try {
            ValidUtf8(c.text, OnInvalid::Raise);
            ADD_FAILURE() << "no error";
        } catch (const EncodingError& e) {
            EXPECT_EQ(e.Offset(), c.firstBad);
            EXPECT_NE(std::string(e.what()).find("byte " + std::to_string(c.firstBad)), std::string::npos) << e.what();
        }
        EXPECT_THROW(Utf8ToUtf16(c.text), EncodingError);
        EXPECT_EQ(Utf8ToUtf16(c.text, OnInvalid::Replace), Utf8ToUtf16(c.replaced));
    }
}

TEST(Utf16, RoundTripsWithSurrogatePairsJoined) {
    const std::u16string wide = Utf8ToUtf16(kMixed);
    EXPECT_EQ(wide.size(), 23u);  // 22 characters, the last one a pair
    EXPECT_EQ(wide[21], 0xD83D);
    EXPECT_EQ(wide[22], 0xDE00);
    EXPECT_EQ(Utf16ToUtf8(wide), kMixed);
    EXPECT_EQ(Utf16ToUtf8(u""), "");
}

TEST(Utf16, LoneSurrogatesRaiseOrBecomeTheReplacementCharacter) {
    const std::string r = "\xEF\xBF\xBD";
    const std::pair<std::u16string, std::string> cases[] = {
        {std::u16string(u"a") + char16_t(0xD83D), "a" + r},                    // high at the end
        {std::u16string(1, char16_t(0xDE00)) + u"b", r + "b"},                  // low alone
        {std::u16string(1, char16_t(0xD83D)) + u"x", r + "x"},                  // high, then no low
        {std::u16string{char16_t(0xDE00), char16_t(0xD83D)}, r + r},            // the pair reversed
        {std::u16string{char16_t(0xD83D), char16_t(0xD83D), char16_t(0xDE00)}, r + "\xF0\x9F\x98\x80"},
    };
    for (const auto& [wide, replaced] : cases) {
        SCOPED_TRACE(replaced);
        EXPECT_EQ(Utf16ToUtf8(wide, OnInvalid::Replace), replaced);
        try {
            Utf16ToUtf8(wide);
            ADD_FAILURE() << "no error";
        } catch (const EncodingError& e) {
            EXPECT_NE(std::string(e.what()).find("lone surrogate U+D"), std::string::npos) << e.what();
        }
    }
}

TEST(Utf8, AppendingASurrogateOrTooLargeAValueGivesTheReplacementCharacter) {
    EXPECT_EQ(Utf8Of(0xD800), "\xEF\xBF\xBD");
    EXPECT_EQ(Utf8Of(0x110000), "\xEF\xBF\xBD");
}

TEST(Utf8, CodePointsAreNamedInHex) {
    EXPECT_EQ(CodePointName(0x424), "U+0424");
    EXPECT_EQ(CodePointName(0), "U+0000");
    EXPECT_EQ(CodePointName(0xFFFD), "U+FFFD");
    EXPECT_EQ(CodePointName(0x1F600), "U+1F600");
}

TEST(Windows1252, EveryByteRoundTripsThroughUtf8) {
    std::string all;
    for (int i = 1; i < 256; ++i) all += static_cast<char>(i);
    const std::string utf8 = Cp1252ToUtf8(all);
    EXPECT_TRUE(IsValidUtf8(utf8));
    EXPECT_EQ(CountCodePoints(utf8), 255u);
    EXPECT_TRUE(FitsCp1252(utf8));
    EXPECT_EQ(Utf8ToCp1252(utf8), all);
    for (int b = 0; b < 256; ++b) EXPECT_EQ(Cp1252Byte(Cp1252Character(static_cast<unsigned char>(b))), b) << b;
}

TEST(Windows1252, KnownCharacters) {
    const std::pair<std::string, std::string> cases[] = {
        {"A&b", "A&b"},
        {"\x80", "\xE2\x82\xAC"},          // euro sign
        {"\x85", "\xE2\x80\xA6"},          // ellipsis
        {"\x9F", "\xC5\xB8"},              // Y with diaeresis
        {"\xE9t\xE9", "\xC3\xA9t\xC3\xA9"},
        {"\xFF", "\xC3\xBF"},
        // The five bytes the code page leaves undefined: the control characters of the same number.
        {"\x81", "\xC2\x81"},
        {"\x8D", "\xC2\x8D"},
        {"\x8F", "\xC2\x8F"},
        {"\x90", "\xC2\x90"},
        {"\x9D", "\xC2\x9D"},
    };
    for (const auto& [bytes, utf8] : cases) {
        SCOPED_TRACE(utf8);
        EXPECT_EQ(Cp1252ToUtf8(bytes), utf8);
        EXPECT_EQ(Utf8ToCp1252(utf8), bytes);
        EXPECT_TRUE(FitsCp1252(utf8));
    }
}

TEST(Windows1252, TextItCannotHoldGetsTheReplacementByte) {
    const std::pair<std::string, std::string> cases[] = {
        {"\xC4\x80", "?"},                      // U+0100
        {"\xC2\x80", "?"},                      // U+0080: the code page has the euro sign there instead
        {"\xC2\x9F", "?"},                      // U+009F: the code page has Y with diaeresis there
        {"\xE2\x82", "?"},                      // a cut sequence
        {"\xC3\x28", "?("},                     // a bad continuation byte
        {"\x80", "?"},                          // a lone continuation byte
        {"\xF0\x9F\x98\x80", "?"},              // outside the basic plane: one character
        {"ok\xE2\x80\x8B", "ok?"},              // zero-width space
        {"\xC1\x81", "??"},                     // "A" in two bytes
        {"\xD0\xA4\xD0\xB0\xD0\xB9\xD0\xBB \xE2\x82\xAC", "???? \x80"},  // "Файл €"
    };
    for (const auto& [utf8, bytes] : cases) {
        SCOPED_TRACE(utf8);
        EXPECT_FALSE(FitsCp1252(utf8));
        EXPECT_EQ(Utf8ToCp1252(utf8), bytes);
    }
    EXPECT_EQ(Utf8ToCp1252("\xD0\xA4", '_'), "_");
    EXPECT_EQ(Cp1252Byte(0x20AC), 0x80);
    EXPECT_EQ(Cp1252Byte(0x424), -1);
}

TEST(CodePoints, CountingAndCuttingNeverSplitASequence) {
    EXPECT_EQ(CountCodePoints(kMixed), 22u);
    EXPECT_EQ(CountCodePoints("plain"), 5u);
    EXPECT_EQ(CountCodePoints("a\x80\xE2\x82"), 3u);  // each bad part counts as one
    for (size_t n = 0; n <= 23; ++n) {
        SCOPED_TRACE(n);
        const std::string_view first = FirstCodePoints(kMixed, n);
        EXPECT_TRUE(IsValidUtf8(first));
        EXPECT_EQ(CountCodePoints(first), std::min<size_t>(n, 22));
        EXPECT_EQ(first, std::string_view(kMixed).substr(0, first.size()));
    }
    EXPECT_EQ(FirstCodePoints(kMixed, 7), "Gr\xC3\xBC\xC3\x9F" "e \xD0\x9F");
    for (size_t bytes = 0; bytes <= kMixed.size() + 1; ++bytes) {
        SCOPED_TRACE(bytes);
        const std::string_view cut = FirstBytesWhole(kMixed, bytes);
        EXPECT_LE(cut.size(), bytes);
        EXPECT_TRUE(IsValidUtf8(cut));
        // The longest: one more character would not fit.
        if (cut.size() < kMixed.size()) {
            const std::string_view more = FirstCodePoints(kMixed, CountCodePoints(cut) + 1);
            EXPECT_GT(more.size(), bytes);
        }
    }
    EXPECT_EQ(FirstBytesWhole(kMixed, 3), "Gr");
    EXPECT_EQ(FirstBytesWhole(kMixed, 4), "Gr\xC3\xBC");
}

// Pairs that are one character in different cases, and pairs that are not, in several scripts.
TEST(Case, SimpleFoldingMatchesAcrossScripts) {
    const struct {
        char32_t a, b;
        bool same;
    } cases[] = {
        {'A', 'a', true},
        {0xC4, 0xE4, true},      // Ä ä
        {0x178, 0xFF, true},     // Ÿ ÿ
        {0x100, 0x101, true},    // Ā ā
        {0x1C5, 0x1C6, true},    // ǅ ǆ (title case)
        {0x1E9E, 0xDF, true},    // ẞ ß
        {0xB5, 0x3BC, true},     // micro sign, Greek mu
        {0x3A3, 0x3C3, true},    // Σ σ
        {0x3A3, 0x3C2, true},    // Σ ς (final sigma)
        {0x386, 0x3AC, true},    // Ά ά
        {0x1F88, 0x1F80, true},  // Greek capital with subscript iota
        {0x424, 0x444, true},    // Ф ф
        {0x401, 0x451, true},    // Ё ё
        {0x490, 0x491, true},    // Ґ ґ
        {0x4C1, 0x4C2, true},    // Ӂ ӂ
        {0x531, 0x561, true},    // Armenian Ա ա
        {0x10A0, 0x2D00, true},  // Georgian
        {0xFF21, 0xFF41, true},  // fullwidth Ａ ａ
        {0x10400, 0x10428, true},  // Deseret, beyond the basic plane
        {0x130, 'i', false},     // İ keeps its dot (Turkic folding is not the default)
        {0xDF, 's', false},      // ß is one character, not "ss"
        {0x424, 0x425, false},   // Ф Х
        {'a', 0x430, false},     // Latin a, Cyrillic а
        {0x4F60, 0x4F60, true},  // 你 has no case: only itself
        {0x4F60, 0x597D, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(CodePointName(c.a) + " " + CodePointName(c.b));
        EXPECT_EQ(SameIgnoringCase(c.a, c.b), c.same);
        EXPECT_EQ(SameIgnoringCase(c.b, c.a), c.same);
    }
}

TEST(Case, UppercaseOneCharacterForOne) {
    const std::pair<char32_t, char32_t> cases[] = {
        {'a', 'A'},   {'Z', 'Z'},      {0xFF, 0x178}, {0xE9, 0xC9}, {0x444, 0x424},  {0x3C2, 0x3A3},
        {0x3C3, 0x3A3}, {0xDF, 0xDF},  // "SS" is two characters: ß stays
        {0x4F60, 0x4F60}, {0x561, 0x531}, {0xFF41, 0xFF21}, {'1', '1'},
    };
    for (const auto& [lower, upper] : cases) {
        SCOPED_TRACE(CodePointName(lower));
        EXPECT_EQ(UpperCase(lower), upper);
    }
}

TEST(Mnemonic, TheMarkedCharacterMatchesInAnyCaseAndScript) {
    const struct {
        const char* caption;
        char32_t mnemonic;
        char32_t typed;
        bool matches;
    } cases[] = {
        {"&File", 'F', 'f', true},
        {"&File", 'F', 'F', true},
        {"Save &As", 'A', 'a', true},
        {"Save &As", 'A', 's', false},
        {"&\xD0\xA4\xD0\xB0\xD0\xB9\xD0\xBB", 0x424, 0x444, true},   // "&Файл" with ф
        {"&\xD0\xA4\xD0\xB0\xD0\xB9\xD0\xBB", 0x424, 0x424, true},   // and with Ф
        {"&\xD0\xA4\xD0\xB0\xD0\xB9\xD0\xBB", 0x424, 'f', false},    // a Latin f is another letter
        {"\xCE\x93\xCE\xB5\xCE\xB9\xCE\xAC &\xCF\x83\xCE\xBF\xCF\x85", 0x3C3, 0x3A3, true},  // "Γειά &σου" with Σ
        {"\xC3\x84&\xC3\x96l", 0xD6, 0xF6, true},                    // "Ä&Öl" with ö
        {"&\xE4\xBD\xA0\xE5\xA5\xBD", 0x4F60, 0x4F60, true},        // "&你好"
        {"A && B", 0, 'b', false},                                   // "&&" shows one "&"
        {"Save && &Close", 'C', 'c', true},
        {"&&&X", 'X', 'x', true},
        {"End&", 0, 'd', false},
        {"None", 0, 'n', false},
        {"&\x80" "x", kReplacementCharacter, kReplacementCharacter, false},  // a bad byte marks nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(MnemonicOf(c.caption), c.mnemonic);
        EXPECT_EQ(MatchesMnemonic(c.caption, c.typed), c.matches);
    }
}

}  // namespace
}  // namespace kestrel::text
