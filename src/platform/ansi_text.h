// Text at the ANSI forms of the API still in place: the framework's UTF-8 handed over in
// Windows-1252 ("?" for each character the code page lacks) and taken back from it, so that text
// the code page holds behaves as it always did. Each use goes when its call moves to the wide API.
#pragma once

#include <string>
#include <string_view>

#include "model/text/utf8.h"

namespace kestrel::platform {

inline std::string ToAnsi(std::string_view utf8) { return text::Utf8ToCp1252(utf8); }
inline std::string FromAnsi(std::string_view ansi) { return text::Cp1252ToUtf8(ansi); }
// For a message that may hold either: UTF-8 converted, anything else (such as a file name an
// ANSI call gave) passed on as it is.
inline std::string ToAnsiMessage(std::string_view text) {
    return text::IsValidUtf8(text) ? ToAnsi(text) : std::string(text);
}

}  // namespace kestrel::platform
