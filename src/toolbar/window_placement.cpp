#include "toolbar/window_placement.h"

#include <windows.h>

#include "model/placement.h"
#include "toolbar/toolbar_window.h"

namespace kestrel {

void KeepWithinReach(TfrmTB& window, std::vector<Rect>* moved) {
    const RECT bounds = window.Bounds();
    MONITORINFO screen{};
    screen.cbSize = sizeof screen;
    if (!GetMonitorInfoW(MonitorFromRect(&bounds, MONITOR_DEFAULTTONEAREST), &screen)) return;
    const Rect now{bounds.left, bounds.top, bounds.right, bounds.bottom};
    const Rect work{screen.rcWork.left, screen.rcWork.top, screen.rcWork.right, screen.rcWork.bottom};
    Rect placed = ReachablePlace(now, work);
    if (placed == now) return;
    if (moved) {
        placed = ClearOf(placed, *moved, work);
        moved->push_back(placed);
    }
    window.MoveTo(placed.left, placed.top);
}

}  // namespace kestrel
