// The accessible children of a toolbar: one per command cell in the order the cells are laid
// out (a command shown twice has two), with a separator before each group but the first.
#pragma once

#include <optional>
#include <vector>

#include "model/canvas.h"
#include "model/geometry.h"
#include "model/toolbar.h"

namespace kestrel::access {

struct ToolbarChild {
    const tbCommand* Command = nullptr;  // none for a separator; not owned
};

// The children in order; empty for a toolbar without a layout.
std::vector<ToolbarChild> ChildrenOf(const tbToolbar& toolbar);
// How many there are, and the one at `index` (0-based; none past the end), without the list.
size_t ChildCountOf(const tbToolbar& toolbar);
std::optional<ToolbarChild> ChildAt(const tbToolbar& toolbar, size_t index);

// Each child's rectangle in toolbar coordinates (along/across form for a vertical docked bar),
// in the order of ChildrenOf, measured with `canvas`. A command's rectangle is the cell the
// repaint of that command invalidates; a separator's is the gap or line before its group.
std::vector<Rect> ChildRects(const tbToolbar& toolbar, TextMeasurer& canvas);

// A rectangle in toolbar coordinates as it lies in the window that shows the toolbar: the
// toolbar window's client area when floating, the dock area's client area when docked.
Rect ToHost(const tbToolbar& toolbar, const Rect& r);

}  // namespace kestrel::access
