// Text in the fixed wchar_t arrays of the wide API's structures (a font's face name, a tooltip's
// or a tab's text), cut at a whole character, and a window's text, all as UTF-8 through
// platform/wide_text.h.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace kestrel::platform {

// Copies `utf8` into `out` of `capacity` units, always terminated; a text too long keeps the
// characters that fit whole, so a surrogate pair is never cut in two.
void CopyToWide(std::string_view utf8, wchar_t* out, size_t capacity);
template <size_t N>
void CopyToWide(std::string_view utf8, wchar_t (&out)[N]) {
    CopyToWide(utf8, out, N);
}
// The UTF-8 of a terminated wide array of `capacity` units (up to its terminator).
std::string FromWide(const wchar_t* text, size_t capacity);
template <size_t N>
std::string FromWide(const wchar_t (&text)[N]) {
    return FromWide(text, N);
}

// A window's text (its caption, an edit's value) as UTF-8, and set from UTF-8.
std::string WindowText(HWND window);
bool SetWindowTextUtf8(HWND window, std::string_view utf8);
// A message's text for the wide API: UTF-8 converted; text that is not UTF-8 (bytes of the code
// page from an older caller) read as Windows-1252, so that no message loses its words.
std::wstring WidenMessage(std::string_view text);
// DrawTextW of UTF-8 text; the format flags as DrawText takes them.
int DrawTextUtf8(HDC dc, std::string_view utf8, RECT* rect, UINT format);

}  // namespace kestrel::platform
