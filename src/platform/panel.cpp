/*
 * Paints a panel from the outside in: face colour, outer bevel, border, inner bevel, caption. Each
 * step works inside the rectangle that the one before left. The setters store their value and
 * invalidate the window, so changes in a row can share one repaint.
 */
#include "platform/panel.h"
#include "platform/wide_buffer.h"

namespace kestrel::platform {

void DrawBevel(HDC dc, RECT& rect, BevelKind kind) {
    switch (kind) {
        case BevelKind::None: break;
        case BevelKind::Raised: DrawEdge(dc, &rect, BDR_RAISEDINNER, BF_RECT | BF_ADJUST); break;
        case BevelKind::Lowered: DrawEdge(dc, &rect, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST); break;
    }
}

Panel::Panel(Component* owner, Control* parent) : PaintedControl(owner, parent) {}

void Panel::SetBevelOuter(BevelKind kind) {
    bevelOuter_ = kind;
    Invalidate();
}

void Panel::SetBevelInner(BevelKind kind) {
    bevelInner_ = kind;
    Invalidate();
}

void Panel::SetBorderWidth(int pixels) {
    // A negative border would make InflateRect in Paint grow the rectangle instead.
    borderWidth_ = pixels < 0 ? 0 : pixels;
    Invalidate();
}

void Panel::SetCaption(const std::string& caption) {
    caption_ = caption;
    Invalidate();
}

void Panel::SetAlignment(TextAlignment alignment) {
    alignment_ = alignment;
    Invalidate();
}

void Panel::Resized() {
    Invalidate();
    if (OnResize) OnResize();
}

void Panel::Paint(HDC dc) {
    RECT r = ClientRect();
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    DrawBevel(dc, r, bevelOuter_);
    // With a raised outer bevel, a border of 4 and a lowered inner bevel, a width of 100 shrinks
    // to 98, 90 and 88, where the caption goes.
    InflateRect(&r, -borderWidth_, -borderWidth_);
    DrawBevel(dc, r, bevelInner_);
    if (caption_.empty()) return;
    SelectGuard font(dc, FontHandle());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    UINT format = DT_SINGLELINE | DT_VCENTER | DT_EXPANDTABS | DT_NOPREFIX;
    format |= alignment_ == TextAlignment::Left ? DT_LEFT : alignment_ == TextAlignment::Right ? DT_RIGHT : DT_CENTER;
    DrawTextUtf8(dc, caption_, &r, format);
}

}  // namespace kestrel::platform
