/*
 * Measures text through a device context and converts between GDI colours and the model's Rgb,
 * which hold red and blue in opposite places.
 */
#include "model/win/gdi_canvas.h"

#include "model/text/utf8.h"
#include <stdexcept>

namespace kestrel {

int GdiTextMeasurer::TextWidth(const std::string& text) {
    SIZE size{};
    // Measured as the wide calls draw it: UTF-16, each bad part of the UTF-8 one U+FFFD.
    const std::u16string wide = text::Utf8ToUtf16(text, text::OnInvalid::Replace);
    // The length passed is in UTF-16 units, so a character outside the basic plane counts as two.
    if (!GetTextExtentPoint32W(dc_, reinterpret_cast<const wchar_t*>(wide.c_str()), static_cast<int>(wide.size()), &size))
        throw std::runtime_error("GetTextExtentPoint32 failed, error " + std::to_string(GetLastError()));
    return size.cx;
}

Rgb RgbFromColorRef(COLORREF c) {
    // COLORREF keeps red in its lowest byte, Rgb in its third: 0x00112233 becomes 0x332211.
    return (static_cast<Rgb>(GetRValue(c)) << 16) | (static_cast<Rgb>(GetGValue(c)) << 8) | GetBValue(c);
}

COLORREF ColorRefFromRgb(Rgb c) {
    return RGB((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
}

Rgb GdiSystemColours::ButtonHighlight() const { return RgbFromColorRef(GetSysColor(COLOR_BTNHIGHLIGHT)); }
Rgb GdiSystemColours::ButtonShadow() const { return RgbFromColorRef(GetSysColor(COLOR_BTNSHADOW)); }

}  // namespace kestrel
