/*
 * Measures an edit command's parts back from its right end, hit.x + width, so the caption's own
 * length never enters the sums. The parts share one caption shift, and a drop-down arrow moves the
 * text area and the editor left by its box's width. The list takes its left edge from the arrow
 * box and follows any change to it.
 */
#include "model/edit_geometry.h"

namespace kestrel {

int EditCaptionShift(const tbToolbar& toolbar, const tbCommand& command) {
    return command.ShowCaption || (toolbar.Menu && !toolbar.Docked) ? 3 : 0;
}

Rect EditArea(const tbToolbar& toolbar, const tbCommand& command, Point hit, int width) {
    const int s = EditCaptionShift(toolbar, command);
    // With hit.x 16, width 100, EditWidth 50, an arrow and no shift, right is 100 and the area
    // spans 50 to 100. ArrowBox then starts at 100, so the two touch without overlapping.
    int right = hit.x + width - 5;
    if (command.DDArrow) right -= kArrowBoxWidth;
    return Rect{right - command.EditWidth + s, hit.y + 3, right + s, hit.y + 21};
}

bool IsInEditArea(const tbToolbar& toolbar, const Rect& cell, const tbCommand& command, Point p) {
    return Contains(EditArea(toolbar, command, Point{cell.left, cell.top}, cell.Width()), p);
}

Rect ArrowBox(const tbToolbar& toolbar, const tbCommand& command, Point hit, int width) {
    const int left = hit.x + width - 16 + EditCaptionShift(toolbar, command);
    return Rect{left, hit.y, left + kArrowBoxWidth, hit.y + 20};
}

Rect EditorRect(const tbToolbar& toolbar, const tbCommand& command, Point hit, int width) {
    // For the numbers in EditArea's example the editor spans 52 to 98, two pixels inside the text
    // area at either end.
    int left = hit.x + width - command.EditWidth - 3 + EditCaptionShift(toolbar, command);
    if (command.DDArrow) left -= kArrowBoxWidth;
    int top = hit.y + 3;
    if (!toolbar.Menu && !toolbar.MainMenu) top += 1;
    // A field narrower than the editor's margins still gets an editor, of no width.
    const int editorWidth = command.EditWidth > 4 ? command.EditWidth - 4 : 0;
    return Rect{left, top, left + editorWidth, top + kEditorHeight};
}

ListPlacement ListWindowPlacement(const tbToolbar& toolbar, const tbCommand& command, Point hit, int width,
                                  Point origin, int scrollBarWidth) {
    const Rect arrow = ArrowBox(toolbar, command, hit, width);
    ListPlacement p;
    p.left = origin.x + arrow.right - (command.EditWidth + kArrowBoxWidth) - 1;
    p.top = origin.y + hit.y + 19;
    p.width = command.EditWidth + kArrowBoxWidth + scrollBarWidth;
    if (p.width < 1) p.width = 1;
    return p;
}

}  // namespace kestrel
