#include "model/win/gdi_canvas.h"

#include "model/text/utf8.h"
#include <stdexcept>
#include <vector>

#include "platform/gdi.h"

namespace kestrel {

int GdiTextMeasurer::TextWidth(const std::string& text) {
    SIZE size{};
    const std::string ansi = text::Utf8ToCp1252(text);  // measured as the ANSI calls draw it
    if (!GetTextExtentPoint32A(dc_, ansi.c_str(), static_cast<int>(ansi.size()), &size))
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

TBm GdiCaptionButtonPainter::Paint(CaptionButton button) {
    constexpr int kSize = 16;
    platform::MemoryDC dc;
    void* bits = nullptr;
    platform::Bitmap bitmap = platform::CreateDib32(dc.get(), kSize, kSize, &bits);
    if (!dc || !bitmap) throw std::runtime_error("CreateDIBSection failed, error " + std::to_string(GetLastError()));
    {
        platform::SelectGuard select(dc.get(), bitmap.get());
        RECT all{0, 0, kSize, kSize};
        FillRect(dc.get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        RECT r{0, 0, 15, 15};
        UINT state = button == CaptionButton::Minimize   ? DFCS_CAPTIONMIN
                     : button == CaptionButton::Maximize ? DFCS_CAPTIONMAX
                                                         : DFCS_CAPTIONCLOSE;
        DrawFrameControl(dc.get(), &r, DFC_CAPTION, state);
        GdiFlush();
    }
    const auto* px = static_cast<const uint32_t*>(bits);
    std::vector<Rgb> pixels(px, px + kSize * kSize);
    for (Rgb& p : pixels) p &= 0xFFFFFF;
    return TBm::FromPixels(kSize, kSize, std::move(pixels));
}

}  // namespace kestrel
