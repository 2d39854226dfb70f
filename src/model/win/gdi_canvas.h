// The model's drawing needs met with GDI: text widths, system colours, caption-button pictures.
#pragma once

#include <windows.h>

#include "model/canvas.h"
#include "model/toolbar.h"

namespace kestrel {

// Measures with the font selected into `dc` (not owned). Raises std::runtime_error when GDI fails.
class GdiTextMeasurer final : public TextMeasurer {
public:
    explicit GdiTextMeasurer(HDC dc) : dc_(dc) {}
    int TextWidth(const std::string& text) override;

private:
    HDC dc_;
};

class GdiSystemColours final : public SystemColours {
public:
    Rgb ButtonHighlight() const override;
    Rgb ButtonShadow() const override;
};

Rgb RgbFromColorRef(COLORREF c);
COLORREF ColorRefFromRgb(Rgb c);

// Draws the caption buttons with DrawFrameControl into 16 x 16 pictures.
class GdiCaptionButtonPainter final : public CaptionButtonPainter {
public:
    TBm Paint(CaptionButton button) override;
};

}  // namespace kestrel
