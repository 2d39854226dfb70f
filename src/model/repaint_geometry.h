// Where a command sits on its toolbar: the rectangles a single-command repaint invalidates.
#pragma once

#include <vector>

#include "model/canvas.h"
#include "model/geometry.h"
#include "model/toolbar.h"

namespace kestrel {

// Height of the strip above the commands of a floating window: 19 while customising, else 4, 10
// or 19 for caption style 0, 1 or 2.
int CaptionHeight(const tbToolbar& toolbar);

// Every rectangle `command` occupies on the toolbar: in window client coordinates when floating,
// in dock area coordinates (offset by DockRect, across/along swapped when vertical) when docked.
// Walks the first candidate when docked, the current layout otherwise; none without one.
std::vector<Rect> CommandRects(const tbToolbar& toolbar, const tbCommand* command, TextMeasurer& canvas);

}  // namespace kestrel
