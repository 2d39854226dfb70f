// Which command of a toolbar lies under a point.
#pragma once

#include "model/canvas.h"
#include "model/geometry.h"
#include "model/toolbar.h"

namespace kestrel {

// The command under `point` (toolbar coordinates: the window's client area when floating, the
// toolbar's DockRect when docked, along/across form when vertical), or none. On success `point`
// becomes the command's left + 1 and its row's top + 1, and HitGroup/HitIndex name it. With
// `acceptNearest` a point in the gap under a row, on a separator or past a row's end gives the
// nearest command before it and sets HitBeyond.
tbCommand* CommandFromPoint(tbToolbar& toolbar, TextMeasurer& canvas, Point& point, bool acceptNearest);

}  // namespace kestrel
