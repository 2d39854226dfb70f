/*
 * Turns a file's raw bytes into UTF-8 and a UTF-8 text back into bytes. The encoding that
 * DetectTextFileEncoding finds is meant to be passed to DecodeTextFile, and again to
 * EncodeTextFile to write the text back in the same form. Both directions take the mark from
 * ByteOrderMark, so what reading strips is what writing puts first. UTF-16 passes through 16-bit
 * units and the converters of utf8.h; the code page passes through the caller's functions.
 */
#include "model/text/text_file.h"

#include "model/text/utf8.h"

namespace kestrel::text {
namespace {

constexpr std::string_view kUtf8Bom("\xEF\xBB\xBF", 3);
constexpr std::string_view kUtf16LEBom("\xFF\xFE", 2);
constexpr std::string_view kUtf16BEBom("\xFE\xFF", 2);

// A file shorter than the mark is no error: substr stops at the end and the comparison fails. An
// empty mark matches any bytes.
bool StartsWith(std::string_view bytes, std::string_view mark) { return bytes.substr(0, mark.size()) == mark; }

std::string DecodeUtf16(std::string_view bytes, bool bigEndian) {
    std::u16string units;
    units.reserve(bytes.size() / 2);
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        // The bytes 41 00 give 0x0041 in little-endian order and 0x4100 in big-endian order.
        units.push_back(static_cast<char16_t>(bigEndian ? first << 8 | second : second << 8 | first));
    }
    std::string utf8 = Utf16ToUtf8(units, OnInvalid::Replace);
    // The loop leaves out an odd last byte, so it gets its own U+FFFD here, after the whole units
    // are converted.
    if (bytes.size() % 2 != 0) AppendUtf8(utf8, kReplacementCharacter);
    return utf8;
}

std::string EncodeUtf16(std::string_view utf8, bool bigEndian) {
    const std::u16string units = Utf8ToUtf16(utf8, OnInvalid::Replace);
    std::string bytes;
    bytes.reserve(units.size() * 2);
    for (const char16_t unit : units) {
        const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

}  // namespace

TextFileEncoding DetectTextFileEncoding(std::string_view bytes) {
    // Marks are tested before the UTF-8 check, because EF BB BF is itself well-formed UTF-8 and
    // would be reported as Utf8. An empty file has no bad part and comes out as Utf8.
    if (StartsWith(bytes, kUtf8Bom)) return TextFileEncoding::Utf8Bom;
    if (StartsWith(bytes, kUtf16LEBom)) return TextFileEncoding::Utf16LE;
    if (StartsWith(bytes, kUtf16BEBom)) return TextFileEncoding::Utf16BE;
    return IsValidUtf8(bytes) ? TextFileEncoding::Utf8 : TextFileEncoding::SystemCodePage;
}

std::string_view ByteOrderMark(TextFileEncoding encoding) {
    switch (encoding) {
        case TextFileEncoding::Utf8Bom: return kUtf8Bom;
        case TextFileEncoding::Utf16LE: return kUtf16LEBom;
        case TextFileEncoding::Utf16BE: return kUtf16BEBom;
        case TextFileEncoding::Utf8:
        case TextFileEncoding::SystemCodePage: break;
    }
    return {};
}

const char* EncodingName(TextFileEncoding encoding) {
    switch (encoding) {
        case TextFileEncoding::Utf8: return "UTF-8";
        case TextFileEncoding::Utf8Bom: return "UTF-8 with a byte-order mark";
        case TextFileEncoding::Utf16LE: return "UTF-16 LE";
        case TextFileEncoding::Utf16BE: return "UTF-16 BE";
        case TextFileEncoding::SystemCodePage: break;
    }
    return "the system code page";
}

std::string DecodeTextFile(std::string_view bytes, TextFileEncoding encoding, const CodePageDecoder& fromCodePage) {
    const std::string_view mark = ByteOrderMark(encoding);
    // The mark is optional here: bytes without it are decoded from their first byte. One mark at
    // most is removed.
    if (StartsWith(bytes, mark)) bytes.remove_prefix(mark.size());
    switch (encoding) {
        case TextFileEncoding::Utf8:
        case TextFileEncoding::Utf8Bom: return ValidUtf8(bytes, OnInvalid::Replace);
        case TextFileEncoding::Utf16LE: return DecodeUtf16(bytes, false);
        case TextFileEncoding::Utf16BE: return DecodeUtf16(bytes, true);
        case TextFileEncoding::SystemCodePage: break;
    }
    return fromCodePage(bytes);
}

std::optional<std::string> EncodeTextFile(std::string_view utf8, TextFileEncoding encoding,
                                          const CodePageEncoder& toCodePage) {
    std::string bytes(ByteOrderMark(encoding));
    switch (encoding) {
        case TextFileEncoding::Utf8:
        case TextFileEncoding::Utf8Bom: return bytes + ValidUtf8(utf8, OnInvalid::Replace);
        case TextFileEncoding::Utf16LE: return bytes + EncodeUtf16(utf8, false);
        case TextFileEncoding::Utf16BE: return bytes + EncodeUtf16(utf8, true);
        case TextFileEncoding::SystemCodePage: break;
    }
    // Only this path can return none, since the others replace bad parts and always give bytes.
    // `bytes` is empty here, as the code page has no mark.
    return toCodePage(utf8);
}

}  // namespace kestrel::text
