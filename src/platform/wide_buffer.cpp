/*
 * Moves text between UTF-8 and the wide strings that Win32 calls take or fill. The conversions go
 * through Widen and Narrow, and lengths and capacities on the wide side count UTF-16 units, not
 * characters or bytes.
 */
#include "platform/wide_buffer.h"

#include <algorithm>

#include "model/text/utf8.h"
#include "platform/wide_text.h"

namespace kestrel::platform {

void CopyToWide(std::string_view utf8, wchar_t* out, size_t capacity) {
    if (capacity == 0) return;
    const std::wstring wide = Widen(utf8);
    // One unit is kept for the terminator. With capacity 4, two letters and a surrogate pair make
    // 4 units: length becomes 3, then 2, because the pair would be split.
    size_t length = std::min(wide.size(), capacity - 1);
    // A high surrogate left last would be half a character.
    if (length > 0 && length < wide.size() && wide[length - 1] >= 0xD800 && wide[length - 1] <= 0xDBFF) --length;
    wide.copy(out, length);
    out[length] = L'\0';
}

std::string FromWide(const wchar_t* text, size_t capacity) {
    // An array filled to its last unit has no terminator, so capacity ends the scan.
    size_t length = 0;
    while (length < capacity && text[length]) ++length;
    return Narrow(std::wstring_view(text, length));
}

std::string WindowText(HWND window) {
    const int length = GetWindowTextLengthW(window);
    if (length <= 0) return {};
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const int got = GetWindowTextW(window, text.data(), length + 1);
    // GetWindowTextLengthW may report more than the text holds, so the count really copied
    // decides.
    text.resize(static_cast<size_t>(got > 0 ? got : 0));
    return Narrow(text);
}

bool SetWindowTextUtf8(HWND window, std::string_view utf8) {
    return SetWindowTextW(window, Widen(utf8).c_str()) != FALSE;
}

std::wstring WidenMessage(std::string_view text) {
    return Widen(text::IsValidUtf8(text) ? std::string(text) : text::Cp1252ToUtf8(text));
}

int DrawTextUtf8(HDC dc, std::string_view utf8, RECT* rect, UINT format) {
    const std::wstring wide = Widen(utf8);
    return DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), rect, format);
}

}  // namespace kestrel::platform
