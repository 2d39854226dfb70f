// What the pointer handling asks of a toolbar's in-place editor and drop-down list. The editor
// and the list window are not part of the program yet: nothing is ever open, no press is
// forwarded, and the edit area of an edit command is where its white box is drawn.
#pragma once

#include <windows.h>

#include "model/toolbar.h"

namespace kestrel {

class TToolbarDockArea;
struct MouseMessage;

// Passes a mouse message to an open editor or list; true when one took it.
bool ForwardToEditor(tbToolbar& toolbar, UINT message, const MouseMessage& m, TToolbarDockArea* area);
// True when `p` (toolbar coordinates) lies in the edit box of the hot edit command at HitPoint.
bool InEditArea(const tbToolbar& toolbar, const tbCommand& command, Point p);
// True when `screen` lies in the arrow box of the hot drop-down command.
bool InArrowBox(const tbToolbar& toolbar, const tbCommand& command, POINT screen, TToolbarDockArea* area);
void OpenEditor(tbToolbar& toolbar, TToolbarDockArea* area);
void OpenDropDown(tbToolbar& toolbar, TToolbarDockArea* area);
void CloseEditor(tbToolbar& toolbar);
bool EditorVisible(const tbToolbar& toolbar);
bool DropDownVisible();
void CloseDropDown();
// Takes the selected entry of the open drop-down list into its field and closes the list.
void CommitList();

}  // namespace kestrel
