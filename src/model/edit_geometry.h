// Where the parts of an edit command lie, in toolbar coordinates: the text area that opens the
// editor, the drop-down arrow's box, the in-place editor itself and the drop-down list window.
// Each is measured from the command's hit point (one pixel right of and below its cell's
// top-left corner) and its width in the toolbar; they agree with where the command's face draws
// the white box and the arrow.
#pragma once

#include "model/catalogue.h"
#include "model/geometry.h"
#include "model/toolbar.h"

namespace kestrel {

// The height of the in-place editor and the width of the arrow box.
constexpr int kEditorHeight = 15;
constexpr int kArrowBoxWidth = 11;

// 3 when the command's caption is drawn before its box (a shown caption, or any item of a popup
// menu), else 0: the box then starts 3 pixels further right.
int EditCaptionShift(const tbToolbar& toolbar, const tbCommand& command);

// The area whose press opens the editor (or, for a read-only field, the list).
Rect EditArea(const tbToolbar& toolbar, const tbCommand& command, Point hit, int width);
// Whether `p` lies in the edit area of the command whose cell is `cell` (left and top: its hit
// point; width: the command's width).
bool IsInEditArea(const tbToolbar& toolbar, const Rect& cell, const tbCommand& command, Point p);
// The box whose press drops the list of a command with a drop-down arrow.
Rect ArrowBox(const tbToolbar& toolbar, const tbCommand& command, Point hit, int width);
// The in-place editor's rectangle (not yet shifted into a dock area).
Rect EditorRect(const tbToolbar& toolbar, const tbCommand& command, Point hit, int width);

// The drop-down list window's left, top and width on the screen. `origin` is the toolbar's
// top-left on the screen; the list reaches past the arrow box by `scrollBarWidth`.
struct ListPlacement {
    int left = 0;
    int top = 0;
    int width = 0;
};
ListPlacement ListWindowPlacement(const tbToolbar& toolbar, const tbCommand& command, Point hit, int width,
                                  Point origin, int scrollBarWidth);

// Whether `p` lies in `r` (right and bottom exclusive).
inline bool Contains(const Rect& r, Point p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

}  // namespace kestrel
