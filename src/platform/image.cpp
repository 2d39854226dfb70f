/*
 * Fills the control with one colour and copies an optional bitmap over it unscaled; the setters
 * store their value and request a repaint.
 */
#include "platform/image.h"

namespace kestrel::platform {

Image::Image(Component* owner, Control* parent) : PaintedControl(owner, parent) {}

void Image::SetPicture(Bitmap picture) {
    picture_ = std::move(picture);
    Invalidate();
}

void Image::SetColor(COLORREF color) {
    color_ = color;
    Invalidate();
}

void Image::Paint(HDC dc) {
    RECT r = ClientRect();
    Brush brush(CreateSolidBrush(ColorOrSystem(color_, COLOR_BTNFACE)));
    FillRect(dc, &r, brush.get());
    if (!picture_) return;
    BITMAP info{};
    // The bitmap's own size decides how much is copied; if it can't be read, only the background
    // shows.
    if (!GetObjectW(picture_.get(), sizeof info, &info)) return;
    MemoryDC source(dc);
    SelectGuard select(source.get(), picture_.get());
    BitBlt(dc, 0, 0, info.bmWidth, info.bmHeight, source.get(), 0, 0, SRCCOPY);
}

}  // namespace kestrel::platform
