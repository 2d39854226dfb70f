/*
 * Converts between UTF-8 and wchar_t strings by way of char16_t, replacing invalid input instead
 * of failing.
 */
#include "platform/wide_text.h"

#include "model/text/utf8.h"

namespace kestrel::platform {

// The wide API's wchar_t is one UTF-16 unit.
static_assert(sizeof(wchar_t) == sizeof(char16_t), "wchar_t must be a UTF-16 unit");

std::wstring Widen(std::string_view utf8) {
    const std::u16string utf16 = text::Utf8ToUtf16(utf8, text::OnInvalid::Replace);
    // wchar_t and char16_t are distinct types even at equal size, so the units are copied across.
    return std::wstring(utf16.begin(), utf16.end());
}

std::string Narrow(std::wstring_view utf16) {
    const std::u16string units(utf16.begin(), utf16.end());
    return text::Utf16ToUtf8(units, text::OnInvalid::Replace);
}

}  // namespace kestrel::platform
