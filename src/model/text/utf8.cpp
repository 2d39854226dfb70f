/*
 * Converts text between UTF-8, UTF-16 and Windows-1252 and answers questions about its code
 * points. DecodeUtf8 and AppendUtf8 are the core: the loops over UTF-8 step with the first, which
 * moves forward even over a bad part, so they always end. Checks and code page conversions first
 * try AllAscii, since pure ASCII text has the same bytes in both forms. Case mapping searches the
 * sorted runs of case_tables.h, and the mnemonic functions build on decoding and folding. The only
 * shared data are constant tables.
 */
#include "model/text/utf8.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "model/text/case_tables.h"

namespace kestrel::text {
namespace {

// Characters of the bytes 0x80 to 0x9F; every other byte is the character of its own number.
constexpr char16_t kCp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Continuation bytes have the form 10xxxxxx, 0x80 to 0xBF.
bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Whether the `size` bytes at `p` are all below 0x80, eight at a time.
bool AllAscii(const char* p, size_t size) {
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t word;
        // memcpy allows `p` to have any alignment. The byte order of the word does not matter,
        // because the mask tests the top bit of all eight bytes.
        std::memcpy(&word, p + i, 8);
        if (word & 0x8080808080808080u) return false;
    }
    // The tail of fewer than eight bytes: of 11 bytes, the last 3 are tested here. Empty input
    // passes both loops and counts as ASCII.
    for (; i < size; ++i)
        if (static_cast<unsigned char>(p[i]) & 0x80) return false;
    return true;
}

char32_t Map(const CaseRun* runs, size_t count, char32_t c) {
    // The last run that begins at or before c.
    size_t lo = 0, hi = count;
    // Every run below `lo` begins at or before c and every run from `hi` on begins after it. With
    // runs beginning at 10, 20 and 30 and c = 25, the search ends at lo = 2, so the run at index 1
    // is the candidate. This relies on the table being sorted by `first`.
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        if (runs[mid].first <= c) lo = mid + 1;
        else hi = mid;
    }
    if (lo == 0) return c;
    const CaseRun& run = runs[lo - 1];
    // c may lie in the gap after the run, or between its steps: a run from 0x100 with stride 2
    // maps 0x102 but leaves 0x101 alone.
    if (c > run.last || (c - run.first) % run.stride != 0) return c;
    return static_cast<char32_t>(static_cast<int64_t>(c) + run.delta);
}

[[noreturn]] void RaiseBadUtf8(std::string_view text, size_t at) {
    char byte[8];
    // Without the cast a negative char would be sign-extended and print as eight digits. `at` must
    // lie inside the text.
    std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(text[at]));
    throw EncodingError("text is not valid UTF-8: byte " + std::to_string(at) + " (" + byte +
                            ") does not begin a well-formed character",
                        at);
}

}  // namespace

std::string CodePointName(char32_t c) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
    return name;
}

// `at` must be below text.size(). When the result is false, `c` is left as it was, so callers must
// not read it.
bool DecodeUtf8(std::string_view text, size_t& at, char32_t& c) {
    const auto b = static_cast<unsigned char>(text[at]);
    if (b < 0x80) {
        c = b;
        ++at;
        return true;
    }
    size_t length;
    // Only the second byte ever has a narrower range than 0x80 to 0xBF; narrowing it is enough to
    // shut out overlong forms, surrogates and values above U+10FFFF.
    unsigned char low = 0x80, high = 0xBF;  // where the second byte must lie
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        if (b == 0xE0) low = 0xA0;   // else overlong
        if (b == 0xED) high = 0x9F;  // else a surrogate's code
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4;
        if (b == 0xF0) low = 0x90;   // else overlong
        if (b == 0xF4) high = 0x8F;  // else above U+10FFFF
    } else {
        ++at;  // a continuation byte, an overlong lead (C0, C1) or F5 to FF
        return false;
    }
    // Keeps the payload bits of the lead byte: 5, 4 or 3 for lengths 2, 3 and 4. E2 82 AC starts
    // with 0x2, then becomes 0x82 and finally 0x20AC.
    char32_t value = b & (0xFF >> (length + 1));
    for (size_t k = 1; k < length; ++k) {
        if (at + k >= text.size()) {
            at += k;
            return false;
        }
        const auto cb = static_cast<unsigned char>(text[at + k]);
        if (k == 1 ? (cb < low || cb > high) : !IsContinuation(cb)) {
            // The byte that broke the sequence is not consumed, as it may begin a character
            // itself. E2 82 41 moves `at` by 2 and 41 is read next as "A"; ED A0 80 fails at its
            // second byte and yields three bad parts of one byte each.
            at += k;
            return false;
        }
        value = (value << 6) | (cb & 0x3F);
    }
    at += length;
    c = value;
    return true;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
        return;
    }
    // Must come before the length is chosen, so that the replacement is encoded by the three-byte
    // branch.
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = kReplacementCharacter;
    char bytes[4];
    size_t n;
    if (c < 0x800) {
        bytes[0] = static_cast<char>(0xC0 | (c >> 6));
        n = 2;
    } else if (c < 0x10000) {
        bytes[0] = static_cast<char>(0xE0 | (c >> 12));
        n = 3;
    } else {
        bytes[0] = static_cast<char>(0xF0 | (c >> 18));
        n = 4;
    }
    // Each later byte takes the next six bits, highest first. For U+20AC the lead is E2, then
    // shifts of 6 and 0 give 82 and AC.
    for (size_t k = 1; k < n; ++k) bytes[k] = static_cast<char>(0x80 | ((c >> (6 * (n - 1 - k))) & 0x3F));
    out.append(bytes, n);
}

size_t FindInvalidUtf8(std::string_view text) {
    if (AllAscii(text.data(), text.size())) return std::string_view::npos;
    char32_t c;
    for (size_t at = 0; at < text.size();) {
        // DecodeUtf8 moves `at` on failure too, so the beginning of the part has to be kept.
        const size_t start = at;
        if (!DecodeUtf8(text, at, c)) return start;
    }
    return std::string_view::npos;
}

std::string ValidUtf8(std::string_view text, OnInvalid mode) {
    const size_t bad = FindInvalidUtf8(text);
    if (bad == std::string_view::npos) return std::string(text);
    if (mode == OnInvalid::Raise) RaiseBadUtf8(text, bad);
    // Everything before the first bad part is already checked and is copied in one piece; decoding
    // resumes at the bad part itself.
    std::string out(text.substr(0, bad));
    char32_t c;
    for (size_t at = bad; at < text.size();) {
        const size_t start = at;
        if (DecodeUtf8(text, at, c)) out.append(text.data() + start, at - start);
        else AppendUtf8(out, kReplacementCharacter);
    }
    return out;
}

std::u16string Utf8ToUtf16(std::string_view utf8, OnInvalid mode) {
    std::u16string out;
    // Enough for any input: a sequence never gives more units than it has bytes, and four bytes
    // give two.
    out.reserve(utf8.size());
    char32_t c;
    for (size_t at = 0; at < utf8.size();) {
        const size_t start = at;
        if (!DecodeUtf8(utf8, at, c)) {
            if (mode == OnInvalid::Raise) RaiseBadUtf8(utf8, start);
            c = kReplacementCharacter;
        }
        if (c < 0x10000) {
            out += static_cast<char16_t>(c);
        } else {
            // U+1F600 less 0x10000 is 0xF600; its upper ten bits, 0x3D, give D83D and its lower
            // ten, 0x200, give DE00.
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16, OnInvalid mode) {
    std::string out;
    out.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size(); ++i) {
        char32_t c = utf16[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            if (mode == OnInvalid::Raise)
                throw EncodingError("text is not valid UTF-16: a lone surrogate " + CodePointName(c) + " at unit " +
                                        std::to_string(i),
                                    i);
            // Reached by a high surrogate at the end or before anything but a low one, and by a
            // low one with no high before it. Only this unit is replaced; the next is read afresh.
            c = kReplacementCharacter;
        }
        AppendUtf8(out, c);
    }
    return out;
}

std::string Cp1252ToUtf8(std::string_view bytes) {
    if (AllAscii(bytes.data(), bytes.size())) return std::string(bytes);
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 2);
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        AppendUtf8(out, Cp1252Character(b));
    }
    return out;
}

char32_t Cp1252Character(unsigned char byte) { return byte >= 0x80 && byte < 0xA0 ? kCp1252High[byte - 0x80] : byte; }

int Cp1252Byte(char32_t c) {
    // U+0080 to U+009F are not taken as their own numbers, because those bytes mostly stand for
    // other characters. The table decides: U+20AC gives 0x80, U+0081 gives 0x81, and U+0080 gives
    // -1.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
    for (int k = 0; k < 32; ++k)
        if (kCp1252High[k] == c) return 0x80 + k;
    return -1;
}

bool FitsCp1252(std::string_view utf8) {
    if (AllAscii(utf8.data(), utf8.size())) return true;
    char32_t c;
    for (size_t at = 0; at < utf8.size();)
        if (!DecodeUtf8(utf8, at, c) || Cp1252Byte(c) < 0) return false;
    return true;
}

std::string Utf8ToCp1252(std::string_view utf8, char replacement) {
    if (AllAscii(utf8.data(), utf8.size())) return std::string(utf8);
    std::string out;
    out.reserve(utf8.size());
    char32_t c;
    for (size_t at = 0; at < utf8.size();) {
        // `c` is looked up only after a successful decode. Each code point or bad part becomes
        // exactly one byte, so the output never outgrows the input.
        const int byte = DecodeUtf8(utf8, at, c) ? Cp1252Byte(c) : -1;
        out += byte >= 0 ? static_cast<char>(byte) : replacement;
    }
    return out;
}

size_t CountCodePoints(std::string_view utf8) {
    if (AllAscii(utf8.data(), utf8.size())) return utf8.size();
    size_t count = 0;
    char32_t c;
    // The result can be ignored, since a bad part also moves `at` and counts as one.
    for (size_t at = 0; at < utf8.size(); ++count) DecodeUtf8(utf8, at, c);
    return count;
}

std::string_view FirstCodePoints(std::string_view utf8, size_t count) {
    size_t at = 0;
    char32_t c;
    for (size_t n = 0; n < count && at < utf8.size(); ++n) DecodeUtf8(utf8, at, c);
    // The result is a view into the caller's text and lives no longer than it does.
    return utf8.substr(0, at);
}

std::string_view FirstBytesWhole(std::string_view utf8, size_t bytes) {
    if (bytes >= utf8.size()) return utf8;
    size_t at = 0;
    char32_t c;
    while (at < utf8.size()) {
        size_t next = at;
        DecodeUtf8(utf8, next, c);
        // A sequence that would pass the limit is dropped whole: "a" followed by E2 82 AC, cut at
        // 3 bytes, gives just "a".
        if (next > bytes) break;
        at = next;
    }
    return utf8.substr(0, at);
}

char32_t FoldCase(char32_t c) {
    // ASCII is settled without the table search, and the two cases lie 32 apart.
    if (c < 0x80) return c >= 'A' && c <= 'Z' ? c + 32 : c;
    return Map(kFoldRuns, kFoldRunCount, c);
}

char32_t UpperCase(char32_t c) {
    if (c < 0x80) return c >= 'a' && c <= 'z' ? c - 32 : c;
    return Map(kUpperRuns, kUpperRunCount, c);
}

// Comparing single bytes with "&" is sound in UTF-8, as bytes of longer sequences are all 0x80 or
// above. "A && &B" gives "B"; a lone "&" at the very end marks nothing.
char32_t MnemonicOf(std::string_view caption) {
    for (size_t at = 0; at + 1 < caption.size(); ++at) {
        if (caption[at] != '&') continue;
        if (caption[at + 1] == '&') {
            ++at;  // "&&" shows one "&"
            continue;
        }
        size_t next = at + 1;
        char32_t c;
        return DecodeUtf8(caption, next, c) ? c : kReplacementCharacter;
    }
    return 0;
}

bool MatchesMnemonic(std::string_view caption, char32_t typed) {
    const char32_t mnemonic = MnemonicOf(caption);
    // Without the first two tests, a typed 0 would match a caption that has no mnemonic, and a
    // typed U+FFFD one whose marked character is broken.
    return mnemonic != 0 && mnemonic != kReplacementCharacter && SameIgnoringCase(mnemonic, typed);
}

}  // namespace kestrel::text
