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

}  // namespace kestrel
