// Edit fields and drop-down lists of toolbar commands: the in-place editor that opens over a
// pressed text field (the window's `ed`), the one drop-down list window, and how pointer and key
// input reaches them while they are open. The geometry lives in model/edit_geometry.h; the list
// window itself in toolbar/drop_down_window.h.
#pragma once

#include <windows.h>

#include "model/toolbar.h"

namespace kestrel {

namespace platform {
class Edit;
}
class TfrmTB;
class ToolbarHolder;
struct MouseMessage;

// Passes a mouse message that the toolbar received (through its capture) on to its open editor
// or to the open list when the message's point lies over them; true when one took it. The point
// is in toolbar coordinates: relative to DockRect when `area` is given.
bool ForwardToEditor(tbToolbar& toolbar, UINT message, const MouseMessage& m, ToolbarHolder* area);
// True when `p` (toolbar coordinates) lies in the edit area of `command` at the hit point.
bool InEditArea(const tbToolbar& toolbar, const tbCommand& command, Point p);
// True when `screen` lies in the arrow box of `command` at the hit point.
bool InArrowBox(const tbToolbar& toolbar, const tbCommand& command, POINT screen, ToolbarHolder* area);

// Opens the editor over `command` at the toolbar's hit point, with the command's text, all of it
// selected and focused. Nothing happens while the toolbar has an open field. The editor's parent
// is the dock area for a docked toolbar.
void OpenEditor(TfrmTB& window, tbCommand& command, ToolbarHolder* area);
// The same for the toolbar's hot command.
void OpenEditor(tbToolbar& toolbar, ToolbarHolder* area);
// Stores the editor's text in its command, closes it, gives the focus back and raises
// OnEditChanged when the text changed (not while the window is being destroyed).
void CloseEditor(tbToolbar& toolbar);
// True while the toolbar's editor is open.
bool EditorVisible(const tbToolbar& toolbar);
// The window's in-place editor `ed`, made on first use as a child of the window and owned by it.
// It also stands for the window's open field: when it goes with its window, nothing points at
// that toolbar's field any more.
platform::Edit& EditorOf(TfrmTB& window);

// Asks the host for the values of the toolbar's hot command (OnDropdown) and shows them in the
// list window at (x, y) on the screen, `width` wide, with the command's text selected. Without
// values nothing opens.
void OpenDropDown(TfrmTB& window, int x, int y, int width, tbToolbar& toolbar);
// The same under the toolbar's hot command, where its field is drawn.
void OpenDropDown(tbToolbar& toolbar, ToolbarHolder* area);
// True while the list window is shown.
bool DropDownVisible();
// Takes the selected entry of the open list into its command's text (OnEditChanged when it
// differs) and closes the list. With nothing selected the text stays as it was.
void CommitList();
// Closes the open list as a press outside it does: by committing it.
void CloseDropDown();

}  // namespace kestrel
