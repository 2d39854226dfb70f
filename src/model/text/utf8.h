// UTF-8, the form every text takes inside the framework: checks, conversions to and from UTF-16
// and Windows-1252 (the form of the stored formats' text fields), counting and cutting by code
// points, and the case-insensitive match of a mnemonic character. Portable; the Windows side has
// its own thin wrapper over the system's conversions (platform/wide_text.h).
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kestrel::text {

constexpr char32_t kReplacementCharacter = 0xFFFD;

// What a conversion does with input that is not well formed: in UTF-8 a stray continuation byte, a
// sequence cut short, an overlong form, the code of a surrogate or a value above U+10FFFF; in
// UTF-16 a lone surrogate.
enum class OnInvalid {
    Raise,    // raise EncodingError, naming where
    Replace,  // put U+FFFD in place of each maximal bad part (each lone surrogate)
};

class EncodingError : public std::runtime_error {
public:
    EncodingError(const std::string& what, size_t offset) : std::runtime_error(what), offset_(offset) {}
    // Where the first bad part begins: a byte of UTF-8, a 16-bit unit of UTF-16.
    size_t Offset() const { return offset_; }

private:
    size_t offset_;
};

// A code point as messages name it: "U+0424", "U+1F600".
std::string CodePointName(char32_t c);

// Reads the code point that begins at byte `at` and moves `at` past it. For a bad part it returns
// false and moves `at` past the longest beginning of a well-formed sequence there (at least one
// byte), so that every bad part is one U+FFFD, as the Unicode standard advises.
bool DecodeUtf8(std::string_view text, size_t& at, char32_t& c);
// Appends the UTF-8 bytes of a scalar value (a surrogate or a value above U+10FFFF appends U+FFFD).
void AppendUtf8(std::string& out, char32_t c);

// The offset of the first bad part; npos when the text is well formed.
size_t FindInvalidUtf8(std::string_view text);
inline bool IsValidUtf8(std::string_view text) { return FindInvalidUtf8(text) == std::string_view::npos; }
// The text itself when well formed; else raises naming the first bad byte, or replaces each bad part.
std::string ValidUtf8(std::string_view text, OnInvalid mode);

std::u16string Utf8ToUtf16(std::string_view utf8, OnInvalid mode = OnInvalid::Raise);
std::string Utf16ToUtf8(std::u16string_view utf16, OnInvalid mode = OnInvalid::Raise);

// Windows-1252. Each byte has a character: the five bytes the code page leaves undefined (0x81,
// 0x8D, 0x8F, 0x90, 0x9D) are the control characters of the same number, so every byte comes back
// from its character.
std::string Cp1252ToUtf8(std::string_view bytes);
// The character of a byte of the code page.
char32_t Cp1252Character(unsigned char byte);
// The byte of a character in the code page; -1 when it has none.
int Cp1252Byte(char32_t c);
// Whether the text is well formed and every character of it has a byte in the code page.
bool FitsCp1252(std::string_view utf8);
// The text in the code page, with `replacement` for each character it has no byte for and for
// each bad part.
std::string Utf8ToCp1252(std::string_view utf8, char replacement = '?');

// Counting and cutting by code points; a bad part counts as one, as it would be one U+FFFD.
size_t CountCodePoints(std::string_view utf8);
// The first `count` code points (the whole text when it has fewer).
std::string_view FirstCodePoints(std::string_view utf8, size_t count);
// The longest beginning of at most `bytes` bytes that cuts no sequence.
std::string_view FirstBytesWhole(std::string_view utf8, size_t bytes);

// Simple case folding and simple uppercase mapping (one character to one character), for every
// script the Unicode character database gives cases: Latin, Greek, Cyrillic, Armenian, Georgian,
// Cherokee, the fullwidth forms and others.
char32_t FoldCase(char32_t c);
char32_t UpperCase(char32_t c);
inline bool SameIgnoringCase(char32_t a, char32_t b) { return a == b || FoldCase(a) == FoldCase(b); }

// The character a caption's "&" marks for its mnemonic: the one after the first "&" that is not
// one of a "&&" pair (which shows as one "&"), as the caption is drawn. 0 when there is none.
char32_t MnemonicOf(std::string_view caption);
// Whether a typed character opens the caption's command: its mnemonic, in any case.
bool MatchesMnemonic(std::string_view caption, char32_t typed);

}  // namespace kestrel::text
