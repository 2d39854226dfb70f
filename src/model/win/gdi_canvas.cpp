#include "model/win/gdi_canvas.h"

#include <stdexcept>

namespace kestrel {

int GdiTextMeasurer::TextWidth(const std::string& text) {
    SIZE size{};
    if (!GetTextExtentPoint32A(dc_, text.c_str(), static_cast<int>(text.size()), &size))
        throw std::runtime_error("GetTextExtentPoint32 failed, error " + std::to_string(GetLastError()));
    return size.cx;
}

Rgb RgbFromColorRef(COLORREF c) {
    return (static_cast<Rgb>(GetRValue(c)) << 16) | (static_cast<Rgb>(GetGValue(c)) << 8) | GetBValue(c);
}

COLORREF ColorRefFromRgb(Rgb c) {
    return RGB((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
}

Rgb GdiSystemColours::ButtonHighlight() const { return RgbFromColorRef(GetSysColor(COLOR_BTNHIGHLIGHT)); }
Rgb GdiSystemColours::ButtonShadow() const { return RgbFromColorRef(GetSysColor(COLOR_BTNSHADOW)); }

}  // namespace kestrel
