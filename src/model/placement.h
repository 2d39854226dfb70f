// Where a window restored from a stored position goes so that the user can reach it: one that
// shows less than a grip's worth of itself inside the work area (saved on a larger or a second
// screen, or with positions far off the desktop) is moved into it.
#pragma once

#include <vector>

#include "model/geometry.h"

namespace kestrel {

// How much of a window, across and down, must lie inside the work area to be grabbed there.
constexpr int kReachableGrip = 16;

// `window` itself when at least kReachableGrip pixels of it each way (all of it where it is
// smaller) lie inside `work`; else the same size moved by the least distance that puts it wholly
// inside `work` (its left or top edge on the work area's where it is the larger).
Rect ReachablePlace(const Rect& window, const Rect& work);

// `window` moved up or down (towards the middle of `work`) past each of `taken` that it overlaps,
// so that windows brought into reach together do not cover each other; it stays inside `work`,
// and where there is no room left it stays on the last window it could not pass.
Rect ClearOf(const Rect& window, const std::vector<Rect>& taken, const Rect& work);

}  // namespace kestrel
