#include "toolbar/edit_field.h"

#include "manager/shared_objects.h"

namespace kestrel {

bool ForwardToEditor(tbToolbar&, UINT, const MouseMessage&, TToolbarDockArea*) { return false; }
bool InEditArea(const tbToolbar&, const tbCommand&, Point) { return false; }
bool InArrowBox(const tbToolbar&, const tbCommand&, POINT, TToolbarDockArea*) { return false; }
void OpenEditor(tbToolbar&, TToolbarDockArea*) {}
void OpenDropDown(tbToolbar&, TToolbarDockArea*) {}
void CloseEditor(tbToolbar& toolbar) { toolbar.EditCommand = nullptr; }
bool EditorVisible(const tbToolbar&) { return false; }
bool DropDownVisible() { return Shared().DropDownWindow && Shared().DropDownWindow->Visible(); }
void CloseDropDown() {
    if (DropDownVisible()) Shared().DropDownWindow->Hide();
}

void CommitList() { CloseDropDown(); }

}  // namespace kestrel
