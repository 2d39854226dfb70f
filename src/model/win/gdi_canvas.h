// The model's drawing needs met with GDI: text widths and system colours. (The caption-button
// pictures are drawn in platform/caption_button_painter.h.)
#pragma once

#include <windows.h>

#include "model/canvas.h"

namespace kestrel {

// Measures with the font selected into `dc` (not owned), for a window at `px` (the system's scale
// unless given). Raises std::runtime_error when GDI fails.
class GdiTextMeasurer final : public TextMeasurer {
public:
    explicit GdiTextMeasurer(HDC dc, Scale px = SystemScale()) : dc_(dc) { SetLengths(px); }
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

}  // namespace kestrel
