// Commands dragged onto toolbars while the customise dialog is open: the toolbar's answer to a
// drag passing over it (with the insertion caret where the command would land) and the drop.
//
// The drag source is the dialog's command list (a list box tagged kCommandListTag); the dragged
// command is the one the drag was started with (ToolbarFamily::DraggedCommand). Points are in the
// toolbar's own coordinates: the window's client area when floating; along/across the toolbar
// inside its DockRect when docked (the dock area converts).
#pragma once

#include "model/geometry.h"
#include "platform/control.h"

namespace kestrel {

class TfrmTB;

constexpr int kCommandListTag = 122;

// The source is a command drag: the customise dialog's command list.
bool IsCommandDrag(const platform::Control& source);

// Whether the toolbar takes the dragged command at `p`; places the insertion caret when the
// drop would go before or after a command.
bool ToolbarDragOver(TfrmTB& window, platform::Control& source, Point p);
// Inserts the dragged command where `p` says and lays the toolbar out again.
void ToolbarDragDrop(TfrmTB& window, platform::Control& source, Point p);

// Shows the insertion caret at `rect` of `window` (a solid caret of the rectangle's size); false
// when the system refused to make it.
bool ShowInsertionCaret(HWND window, const RECT& rect);
// Destroys the insertion caret when `window` holds it; true when it did.
bool KillInsertionCaret(HWND window);

}  // namespace kestrel
