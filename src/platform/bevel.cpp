/*
 * Draws a bevel from its stored shape and style; the setters only store a value and ask for a
 * repaint. Paint clears the client area to the button-face colour, picks an edge for the style and
 * lets the shape choose the sides or the strip that get it.
 */
#include "platform/bevel.h"

namespace kestrel::platform {

Bevel::Bevel(Component* owner, Control* parent) : PaintedControl(owner, parent) {}

void Bevel::SetShape(BevelShape shape) {
    shape_ = shape;
    Invalidate();
}

void Bevel::SetStyle(BevelStyle style) {
    style_ = style;
    Invalidate();
}

void Bevel::Paint(HDC dc) {
    RECT r = ClientRect();
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    const bool lowered = style_ == BevelStyle::Lowered;
    // A single edge: shadow above/left and highlight below/right when lowered, the reverse raised.
    const UINT edge = lowered ? BDR_SUNKENOUTER : BDR_RAISEDINNER;
    // Lines are two pixels: a one-pixel edge on each side of a two-pixel strip.
    RECT line = r;
    switch (shape_) {
        case BevelShape::Box: DrawEdge(dc, &r, edge, BF_RECT); break;
        // Frame uses a double edge, a groove when lowered and a ridge when raised, where Box has a
        // single one.
        case BevelShape::Frame: DrawEdge(dc, &r, lowered ? EDGE_ETCHED : EDGE_BUMP, BF_RECT); break;
        case BevelShape::TopLine:
            line.bottom = line.top + 2;
            DrawEdge(dc, &line, edge, BF_TOP | BF_BOTTOM);
            break;
        case BevelShape::BottomLine:
            // In a client area 40 high the strip covers rows 38 and 39, one for each edge.
            line.top = line.bottom - 2;
            DrawEdge(dc, &line, edge, BF_TOP | BF_BOTTOM);
            break;
        case BevelShape::LeftLine:
            line.right = line.left + 2;
            DrawEdge(dc, &line, edge, BF_LEFT | BF_RIGHT);
            break;
        case BevelShape::RightLine:
            line.left = line.right - 2;
            DrawEdge(dc, &line, edge, BF_LEFT | BF_RIGHT);
            break;
    }
}

LRESULT Bevel::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Makes Windows offer the point to the windows of the same thread that lie below.
    if (message == WM_NCHITTEST) return HTTRANSPARENT;
    return PaintedControl::WndProc(message, wParam, lParam);
}

}  // namespace kestrel::platform
