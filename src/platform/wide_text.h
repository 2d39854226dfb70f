// The one conversion at the Win32 boundary: the framework's UTF-8 text to the UTF-16 the wide API
// takes, and back. Neither direction fails: each bad part of the input (a stray or cut-short UTF-8
// sequence, a lone surrogate) becomes one U+FFFD, so a text from outside never stops a call.
#pragma once

#include <string>
#include <string_view>

namespace kestrel::platform {

// UTF-8 to UTF-16 for the wide API.
std::wstring Widen(std::string_view utf8);
// UTF-16 from the wide API to UTF-8.
std::string Narrow(std::wstring_view utf16);

}  // namespace kestrel::platform
