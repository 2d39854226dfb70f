#include "platform/caption_button_painter.h"

#include <windows.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/gdi.h"

namespace kestrel {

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
