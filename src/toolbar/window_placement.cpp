/*
 * Pulls a window that has strayed off the screens back into a work area. The screens are read
 * once, at construction, so a later display change goes unseen by that object. Each window is then
 * matched to one screen by its bounds and moved only if its reachable place differs. The shared
 * list carries earlier placements forward, so the order of calls affects the result.
 */
#include "toolbar/window_placement.h"

#include <algorithm>
#include <cstdint>

#include "model/placement.h"
#include "toolbar/toolbar_window.h"

namespace kestrel {
namespace {

BOOL CALLBACK AddScreen(HMONITOR monitor, HDC, LPRECT, LPARAM list) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    // A monitor that fails the query adds neither rectangle, which keeps the list in bounds and
    // work pairs.
    if (GetMonitorInfoW(monitor, &info))
        reinterpret_cast<std::vector<RECT>*>(list)->insert(reinterpret_cast<std::vector<RECT>*>(list)->end(),
                                                           {info.rcMonitor, info.rcWork});
    return TRUE;
}

// How far apart two rectangles are, squared; 0 when they touch or overlap.
int64_t GapSquared(const RECT& a, const RECT& b) {
    // Widened to 64 bits before subtracting, so extreme coordinates cannot overflow. Gaps of 30
    // across and 40 down give 2500.
    const int64_t dx = std::max<int64_t>({0, int64_t{b.left} - a.right, int64_t{a.left} - b.right});
    const int64_t dy = std::max<int64_t>({0, int64_t{b.top} - a.bottom, int64_t{a.top} - b.bottom});
    return dx * dx + dy * dy;
}

int64_t SharedArea(const RECT& a, const RECT& b) {
    const int64_t w = int64_t{std::min(a.right, b.right)} - std::max(a.left, b.left);
    const int64_t h = int64_t{std::min(a.bottom, b.bottom)} - std::max(a.top, b.top);
    // Both sides are tested because two negative extents would multiply to a positive area.
    return w > 0 && h > 0 ? w * h : 0;
}

}  // namespace

ScreenWorkAreas::ScreenWorkAreas() {
    std::vector<RECT> rects;
    EnumDisplayMonitors(nullptr, nullptr, &AddScreen, reinterpret_cast<LPARAM>(&rects));
    for (size_t i = 0; i + 1 < rects.size(); i += 2) screens_.push_back(Screen{rects[i], rects[i + 1]});
}

bool ScreenWorkAreas::WorkAreaNear(const RECT& r, Rect& work) const {
    const Screen* best = nullptr;
    int64_t bestShared = 0, bestGap = 0;
    for (const Screen& s : screens_) {
        const int64_t shared = SharedArea(r, s.bounds), gap = GapSquared(r, s.bounds);
        // Distance decides only while no screen overlaps the rectangle; on a tie the earlier
        // screen stays.
        if (!best || shared > bestShared || (shared == 0 && bestShared == 0 && gap < bestGap)) {
            best = &s;
            bestShared = shared;
            bestGap = gap;
        }
    }
    if (!best) return false;
    work = Rect{best->work.left, best->work.top, best->work.right, best->work.bottom};
    return true;
}

void KeepWithinReach(TfrmTB& window, std::vector<Rect>* moved, const ScreenWorkAreas& screens) {
    const RECT bounds = window.Bounds();
    Rect work;
    if (!screens.WorkAreaNear(bounds, work)) return;
    const Rect now{bounds.left, bounds.top, bounds.right, bounds.bottom};
    Rect placed = ReachablePlace(now, work);
    if (placed == now) return;
    if (moved) {
        placed = ClearOf(placed, *moved, work);
        // Added after ClearOf, so the window is not compared with itself.
        moved->push_back(placed);
    }
    window.MoveTo(placed.left, placed.top);
}

}  // namespace kestrel
