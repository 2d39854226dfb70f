// Painting one toolbar: the walk over its layout that places every command in a cell, with the
// grip, separators and row lines, and the rule that turns the interaction state into a command's
// draw state.
#pragma once

#include <windows.h>

#include "model/canvas.h"
#include "model/geometry.h"
#include "model/toolbar.h"
#include "toolbar/command_face.h"

namespace kestrel {

class ToolbarHolder;

// What the painting needs from the window that shows the toolbar.
struct ToolbarPaintState {
    Point Pointer;              // the cursor in toolbar coordinates
    bool SubPopupOpen = false;  // the window's sub-menu is dropped down
    bool Flashing = false;      // the window is being highlighted
    bool HidePrefixes = false;  // keyboard cues are hidden: no mnemonic underlines
};

// The draw state of `command` in the cell whose left-top is (x, y), for button size `s`.
// `pointer` is the cursor in toolbar coordinates; `canvas` measures the pressed command.
DrawState CommandState(const tbToolbar& toolbar, const tbCommand& command, int x, int y, int s,
                       const ToolbarHolder* area, Point pointer, bool subPopupOpen, TextMeasurer& canvas);

// Paints the toolbar's commands into `dc` starting from the origin rectangle `origin`, drawing
// only the cells that meet `region`. `area` is the dock area of a docked toolbar, none when
// floating. Reports the size the toolbar takes; without a layout nothing is drawn and the size
// is left alone. With no `dc` nothing is drawn: the walk only reports the size (and, docked,
// sets DockRect to the toolbar's own rectangle at the origin, as a paint does).
void PaintToolbar(tbToolbar& toolbar, HDC dc, const RECT& region, const RECT& origin, int s, const ToolbarHolder* area,
                  TextMeasurer& canvas, const ToolbarPaintState& state, int& width, int& height);

}  // namespace kestrel
