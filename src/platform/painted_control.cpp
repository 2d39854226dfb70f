/*
 * Gives self-drawing controls their window and flicker-free painting. A derived class supplies
 * Paint, which WM_PAINT runs on a memory bitmap that is then copied to the screen in one step,
 * while WM_PRINTCLIENT runs it on the caller's DC.
 */
#include "platform/painted_control.h"

#include "platform/api_error.h"

namespace kestrel::platform {
namespace {

// BeginPaint and EndPaint as a pair that an exception in the painting cannot split.
class PaintScope {
public:
    explicit PaintScope(HWND window) : window_(window), dc_(BeginPaint(window, &paint_)) {}
    ~PaintScope() { EndPaint(window_, &paint_); }
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;
    HDC dc() const { return dc_; }

private:
    HWND window_;
    // Must stay declared before dc_: members are initialized in this order, and a later {} would
    // wipe what BeginPaint stored here.
    PAINTSTRUCT paint_{};
    HDC dc_;
};

}  // namespace

COLORREF ColorOrSystem(COLORREF color, int systemColor) {
    return color == CLR_INVALID ? GetSysColor(systemColor) : color;
}

void PaintedControl::CreateHandle() {
    // CS_DBLCLKS is needed to receive double-click messages, and WS_CLIPCHILDREN keeps the full
    // repaint from drawing over child windows.
    CreateOwnWindow(ClassName(), CS_DBLCLKS, WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | (Visible() ? WS_VISIBLE : 0),
                    0, ParentWindow());
}

RECT PaintedControl::ClientRect() const {
    RECT r{0, 0, Width(), Height()};
    if (handle_) GetClientRect(handle_, &r);
    return r;
}

LRESULT PaintedControl::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND:
            return 1;
        case WM_PRINTCLIENT:
            Paint(reinterpret_cast<HDC>(wParam));
            return 0;
        case WM_PAINT: {
            PaintScope scope(handle_);
            const RECT r = ClientRect();
            // A bitmap needs a positive size; the scope has still validated the window, so
            // WM_PAINT is not sent again for this area.
            if (r.right <= 0 || r.bottom <= 0) return 0;
            MemoryDC buffer(scope.dc());
            Bitmap bitmap(CreateCompatibleBitmap(scope.dc(), r.right, r.bottom));
            if (!buffer || !bitmap) throw LastApiFailure("CreateCompatibleBitmap");
            {
                // Declared after the bitmap and the DC, so it is destroyed before either of them.
                SelectGuard select(buffer.get(), bitmap.get());
                Paint(buffer.get());
                BitBlt(scope.dc(), 0, 0, r.right, r.bottom, buffer.get(), 0, 0, SRCCOPY);
            }
            return 0;
        }
    }
    return Control::WndProc(message, wParam, lParam);
}

}  // namespace kestrel::platform
