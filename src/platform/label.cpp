/*
 * Draws one line of text and turns raw mouse messages into callbacks. Measuring and painting both
 * use TextFormat, so an auto-sized label is measured by the rules it is drawn with. A change of
 * caption or font resizes the label first when autoSize_ is set, then repaints it. In WndProc,
 * pressed_ lets the capture message tell a finished press from an interrupted one.
 */
#include "platform/label.h"
#include "platform/wide_buffer.h"

namespace kestrel::platform {

Label::Label(Component* owner, Control* parent) : PaintedControl(owner, parent) {}

void Label::SetCaption(const std::string& caption) {
    caption_ = caption;
    // The window's text is the caption: the dialog keyboard finds a label's mnemonic there.
    if (HandleAllocated()) SetWindowTextUtf8(handle_, caption_);
    if (autoSize_) AdjustSize();
    Invalidate();
}

void Label::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    if (autoSize_) AdjustSize();
}

void Label::SetFont(const FontSpec& font) {
    Control::SetFont(font);
    if (autoSize_) AdjustSize();
    Invalidate();
}

void Label::SetTextColor(COLORREF color) {
    textColor_ = color;
    Invalidate();
}

void Label::SetColor(COLORREF color) {
    color_ = color;
    Invalidate();
}

UINT Label::TextFormat() const {
    // DT_NOPREFIX makes "&" an ordinary character: "A&B" is drawn as it stands when ShowAccelChar
    // is false, and as "AB" with the B underlined when it is true.
    return DT_SINGLELINE | DT_LEFT | DT_EXPANDTABS | (ShowAccelChar ? 0u : static_cast<UINT>(DT_NOPREFIX));
}

void Label::AdjustSize() {
    // An empty caption still has the height of one line.
    const std::string text = caption_.empty() ? std::string(" ") : caption_;
    RECT r{0, 0, 0, 0};
    DrawTextUtf8(CanvasDC(), text, &r, TextFormat() | DT_CALCRECT);
    const RECT b = Bounds();
    // The rectangle started at 0,0, so its right and bottom are the width and height. An empty
    // caption drops the width of the space that was measured for its height.
    SetBounds(b.left, b.top, caption_.empty() ? 0 : r.right, r.bottom);
}

void Label::CreateHandle() {
    if (autoSize_) AdjustSize();
    PaintedControl::CreateHandle();
    // SetCaption leaves the window text alone while there is no window, so a caption set earlier
    // is handed over here.
    SetWindowTextUtf8(handle_, caption_);
}

void Label::Paint(HDC dc) {
    RECT r = ClientRect();
    // Stays empty for the system colour: the brush from GetSysColorBrush belongs to the system and
    // must not get an owner that deletes it.
    Brush owned(color_ == CLR_INVALID ? nullptr : CreateSolidBrush(color_));
    FillRect(dc, &r, owned ? owned.get() : GetSysColorBrush(COLOR_BTNFACE));
    SelectGuard font(dc, FontHandle());
    SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, ColorOrSystem(textColor_, COLOR_BTNTEXT));
    DrawTextUtf8(dc, caption_, &r, TextFormat());
}

LRESULT Label::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
    MouseButton button;
    switch (message) {
        case WM_GETDLGCODE:
            // A label's mnemonic focuses the control after it, as a static text's does.
            return ShowAccelChar ? DLGC_STATIC : 0;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDBLCLK:
            ButtonOfMessage(message, button);
            SetCapture(handle_);
            pressed_ = true;
            if (OnMouseDown) OnMouseDown(button, MouseX(lParam), MouseY(lParam));
            return 0;
        case WM_MOUSEMOVE:
            if (OnMouseMove) OnMouseMove(MouseX(lParam), MouseY(lParam));
            return 0;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_MBUTTONUP:
            ButtonOfMessage(message, button);
            // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED before it returns; with
            // the flag still set, a normal release would raise OnCaptureLost as well.
            pressed_ = false;
            if (GetCapture() == handle_) ReleaseCapture();
            if (OnMouseUp) OnMouseUp(button, MouseX(lParam), MouseY(lParam));
            return 0;
        case WM_CAPTURECHANGED:
            // lParam is the window that gains the capture. Pressing a second button during a drag
            // captures for this same label again, which is not a loss.
            if (pressed_ && reinterpret_cast<HWND>(lParam) != handle_) {
                pressed_ = false;
                if (OnCaptureLost) OnCaptureLost();
            }
            return 0;
    }
    return PaintedControl::WndProc(message, wParam, lParam);
}

}  // namespace kestrel::platform
