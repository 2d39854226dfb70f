// The encodings of plain-text files: how a file's bytes are read (by its byte-order mark, else as
// UTF-8 when they are well-formed UTF-8, else in the system's code page) and how a text is written
// back in the encoding its file was read in. Portable: the system code page's conversions come
// from the caller.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kestrel::text {

enum class TextFileEncoding {
    Utf8,            // no byte-order mark; also what a new document is written in
    Utf8Bom,         // EF BB BF
    Utf16LE,         // FF FE
    Utf16BE,         // FE FF
    SystemCodePage,  // the system's ANSI code page, no mark
};

// How the bytes of a file are to be read.
TextFileEncoding DetectTextFileEncoding(std::string_view bytes);
// The byte-order mark the encoding writes and expects ("" for none).
std::string_view ByteOrderMark(TextFileEncoding encoding);
// A name for messages: "UTF-8", "UTF-16 LE", "the system code page", ...
const char* EncodingName(TextFileEncoding encoding);

// The system code page's bytes as UTF-8 (every byte reads as some character).
using CodePageDecoder = std::function<std::string(std::string_view bytes)>;
// UTF-8 in the system code page; none when a character has no byte sequence there.
using CodePageEncoder = std::function<std::optional<std::string>(std::string_view utf8)>;

// The text of a file's bytes (mark included) as UTF-8 in the encoding given. Each bad part (a
// broken UTF-8 sequence, a lone surrogate, the odd last byte of UTF-16) reads as U+FFFD.
std::string DecodeTextFile(std::string_view bytes, TextFileEncoding encoding, const CodePageDecoder& fromCodePage);
// The bytes of a file holding `utf8` in the encoding, mark first; none when the encoding cannot
// hold every character (only the system code page can lack one).
std::optional<std::string> EncodeTextFile(std::string_view utf8, TextFileEncoding encoding,
                                          const CodePageEncoder& toCodePage);

}  // namespace kestrel::text
