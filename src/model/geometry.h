// Points and rectangles in pixels; right and bottom are exclusive.
#pragma once

namespace kestrel {

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point& o) const { return x == o.x && y == o.y; }
};

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    // Negative when the edges are reversed: left 5 and right 3 give -2.
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    // Reversed edges count as empty too, so a rectangle that is not empty has a width and height
    // of at least 1.
    bool Empty() const { return right <= left || bottom <= top; }
    Rect Offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    bool operator==(const Rect& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};

// `r` moved as little as needed to lie inside `area`. Where it is wider or taller than `area`, its
// left or top edge is put on the area's, so that its start stays in sight.
inline Rect MovedInside(const Rect& r, const Rect& area) {
    int dx = 0, dy = 0;
    if (r.right > area.right) dx = area.right - r.right;
    if (r.left + dx < area.left) dx = area.left - r.left;
    if (r.bottom > area.bottom) dy = area.bottom - r.bottom;
    if (r.top + dy < area.top) dy = area.top - r.top;
    return r.Offset(dx, dy);
}

}  // namespace kestrel
