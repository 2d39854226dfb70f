// Plain-text files: which encoding a file's bytes are read in, what text they give, and the bytes
// the text is written back as.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "model/text/text_file.h"
#include "model/text/utf8.h"

namespace kestrel::text {
namespace {

// The system code page of these tests: Windows-1252.
std::string FromCp1252(std::string_view bytes) { return Cp1252ToUtf8(bytes); }
// Encoder callback for EncodeTextFile. The fit check runs before the conversion, so text outside
// the code page comes back as nullopt, and the caller can tell a refusal from an encoded empty
// file.
std::optional<std::string> ToCp1252(std::string_view utf8) {
    if (!FitsCp1252(utf8)) return std::nullopt;
    return Utf8ToCp1252(utf8);
}

// "Grüße Привет Γειά 你好" in UTF-8.
const std::string kMixed = "Gr\xC3\xBC\xC3\x9F" "e \xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 "
                           "\xCE\x93\xCE\xB5\xCE\xB9\xCE\xAC \xE4\xBD\xA0\xE5\xA5\xBD";

struct ReadCase {
    const char* name;
    std::string bytes;
    TextFileEncoding encoding;
    std::string text;  // UTF-8
};

TEST(TextFile, ReadsByMarkElseAsUtf8WhenWellFormedElseInTheCodePage) {
    using E = TextFileEncoding;
    // Strings holding zero bytes are built with an explicit length, since a bare literal would end
    // at the first one. In the UTF-16 LE row the bytes 1F 04 form the unit 0x041F, which is D0 9F
    // in UTF-8; 3D D8 00 DE are the surrogates D83D DE00, together U+1F600. A mark settles the
    // encoding even when what follows is broken: the damage then becomes U+FFFD (EF BF BD).
    // Without a mark, one malformed sequence sends the whole file to the code page.
    const ReadCase cases[] = {
        {"empty file", "", E::Utf8, ""},
        {"ASCII", "plain\r\ntext", E::Utf8, "plain\r\ntext"},
        {"UTF-8 without a mark", kMixed, E::Utf8, kMixed},
        {"UTF-8 with a mark", "\xEF\xBB\xBF" + kMixed, E::Utf8Bom, kMixed},
        {"UTF-8 mark alone", "\xEF\xBB\xBF", E::Utf8Bom, ""},
        {"UTF-8 mark, then a broken sequence", "\xEF\xBB\xBF" "a\xE4\xBD", E::Utf8Bom, "a\xEF\xBF\xBD"},
        {"UTF-16 LE", std::string("\xFF\xFE" "G\0\x1F\x04\x60\x4F", 8), E::Utf16LE, "G\xD0\x9F\xE4\xBD\xA0"},
        {"UTF-16 BE", std::string("\xFE\xFF\0G\x04\x1F\x4F\x60", 8), E::Utf16BE, "G\xD0\x9F\xE4\xBD\xA0"},
        {"UTF-16 LE surrogate pair", std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), E::Utf16LE, "\xF0\x9F\x98\x80"},
        {"UTF-16 LE lone surrogate", std::string("\xFF\xFE\x3D\xD8" "a\0", 6), E::Utf16LE, "\xEF\xBF\xBD" "a"},
        {"UTF-16 LE odd last byte", std::string("\xFF\xFE" "a\0b", 5), E::Utf16LE, "a\xEF\xBF\xBD"},
        {"UTF-16 mark alone", "\xFF\xFE", E::Utf16LE, ""},
        {"Windows-1252 bytes", "Gr\xFC\xDF" "e \x80", E::SystemCodePage, "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC"},
        {"UTF-8 cut in its last character", kMixed.substr(0, kMixed.size() - 1), E::SystemCodePage,
         Cp1252ToUtf8(kMixed.substr(0, kMixed.size() - 1))},
        {"half a UTF-8 mark", "\xEF\xBB" "a", E::SystemCodePage, "\xC3\xAF\xC2\xBB" "a"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DetectTextFileEncoding(c.bytes), c.encoding) << c.name;
        // Decoding gets the expected encoding and not the detected one, so a wrong detection does
        // not also show up as a decoding failure.
        EXPECT_EQ(DecodeTextFile(c.bytes, c.encoding, FromCp1252), c.text) << c.name;
    }
}

// A file read and written again in the encoding it was read in is the same bytes.
TEST(TextFile, WellFormedFilesAreWrittenBackByteForByte) {
    // The last entry holds 0x81 and 0x8D, which Windows-1252 leaves unassigned. They still have to
    // survive the trip through UTF-8, or saving an untouched file would change it.
    const std::string files[] = {
        "",
        kMixed,
        "\xEF\xBB\xBF" + kMixed,
        std::string("\xFF\xFE" "G\0\x1F\x04\x60\x4F\x3D\xD8\x00\xDE", 12),
        std::string("\xFE\xFF\0G\x04\x1F\x4F\x60\xD8\x3D\xDE\x00", 12),
        "Gr\xFC\xDF" "e \x80\x81\x8D",
    };
    for (const std::string& bytes : files) {
        const TextFileEncoding encoding = DetectTextFileEncoding(bytes);
        const std::string text = DecodeTextFile(bytes, encoding, FromCp1252);
        EXPECT_EQ(EncodeTextFile(text, encoding, ToCp1252), bytes) << EncodingName(encoding);
    }
}

TEST(TextFile, TextTheEncodingCannotHoldIsRefusedNotReplaced) {
    using E = TextFileEncoding;
    // A single character outside the code page refuses the whole text: kMixed opens with the
    // encodable "Grüße" and still yields nothing.
    EXPECT_EQ(EncodeTextFile(kMixed, E::SystemCodePage, ToCp1252), std::nullopt);
    EXPECT_EQ(EncodeTextFile("Gr\xC3\xBC\xC3\x9F" "e", E::SystemCodePage, ToCp1252), std::string("Gr\xFC\xDF" "e"));
    // Every Unicode encoding holds everything; a new document is UTF-8 without a mark.
    for (const E e : {E::Utf8, E::Utf8Bom, E::Utf16LE, E::Utf16BE}) {
        const std::optional<std::string> bytes = EncodeTextFile(kMixed, e, ToCp1252);
        ASSERT_TRUE(bytes) << EncodingName(e);
        EXPECT_EQ(bytes->substr(0, ByteOrderMark(e).size()), ByteOrderMark(e)) << EncodingName(e);
        // The encoding is detected afresh from the written bytes, so this also proves that the
        // output is recognised as what it was written in.
        EXPECT_EQ(DecodeTextFile(*bytes, DetectTextFileEncoding(*bytes), FromCp1252), kMixed) << EncodingName(e);
    }
    EXPECT_EQ(EncodeTextFile(kMixed, E::Utf8, ToCp1252), kMixed);
}

}  // namespace
}  // namespace kestrel::text
