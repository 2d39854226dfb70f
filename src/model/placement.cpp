/*
 * Restores windows to reach with plain rectangle arithmetic: ReachablePlace clamps one window into
 * the work area, and ClearOf slides one vertically off the windows in its way. Neither changes a
 * window's size.
 */
#include "model/placement.h"

#include <algorithm>

namespace kestrel {

Rect ReachablePlace(const Rect& window, const Rect& work) {
    const int width = window.Width(), height = window.Height();
    const int across = std::min(window.right, work.right) - std::max(window.left, work.left);
    const int down = std::min(window.bottom, work.bottom) - std::max(window.top, work.top);
    // Testing above zero matters for a window of zero width or height, whose required grip of 0
    // would be met with nothing in view.
    if (across >= std::min(width, kReachableGrip) && down >= std::min(height, kReachableGrip) && across > 0 && down > 0)
        return window;
    // In a work area from 0 to 800, a window 100 wide at 790 goes to 700; one 900 wide gets
    // min(790, -100), raised to 0.
    const int left = std::max(work.left, std::min(window.left, work.right - width));
    const int top = std::max(work.top, std::min(window.top, work.bottom - height));
    return {left, top, left + width, top + height};
}

namespace {

// Strict comparisons let windows share an edge, so the flush moves in ClearOf count as clear.
bool Overlap(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace

Rect ClearOf(const Rect& window, const std::vector<Rect>& taken, const Rect& work) {
    // Decided once from the doubled centres: turning round between passes could bounce the window
    // between two others.
    const bool upwards = window.top + window.bottom > work.top + work.bottom;
    Rect r = window;
    // Each pass moves past one window, always the same way: as many passes as windows.
    for (size_t pass = 0; pass < taken.size(); ++pass) {
        const auto hit = std::find_if(taken.begin(), taken.end(), [&](const Rect& t) { return Overlap(r, t); });
        if (hit == taken.end()) break;
        const int dy = upwards ? hit->top - r.bottom : hit->bottom - r.top;
        const Rect next = r.Offset(0, dy);
        if (next.top < work.top || next.bottom > work.bottom) break;
        r = next;
    }
    return r;
}

}  // namespace kestrel
