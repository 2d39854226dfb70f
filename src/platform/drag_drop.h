// Drag and drop of controls inside the program: a control is dragged onto another control of
// ours, which decides whether it takes it.
//
// Contract of BeginDrag(source, immediate):
// - Call it while the left button is down (handling the press, or later from inside a press's
//   handling); it runs the drag to its end and returns then.
// - Without `immediate` it first tells a drag from a click as DetectDrag does: a move past the
//   system's drag rectangle around the pointer's position at the call starts the drag; a release,
//   Escape or the loss of the capture before that ends the call with NotStarted.
// - During the drag the source's window holds the mouse capture. On every move the target is the
//   control of ours under the pointer (the window there, or the nearest of its parents that is
//   one of our controls). It gets OnDragOver with Enter when the pointer comes onto it, Move while
//   the pointer stays on it, and Leave when the pointer goes to another target or the drag ends;
//   the point is in the target's client coordinates. The answer of the last Enter/Move decides the
//   cursor: the drag cursor when it is yes, the no-drop cursor when it is no or there is no target.
// - Releasing the left button over a target whose last answer was yes calls its OnDragDrop with
//   the release point (Dropped); a release anywhere else only ends the drag (NotDropped).
// - Escape, a press of another button and the loss of the capture cancel the drag (Cancelled):
//   the target gets Leave and nothing is dropped.
// - No drag image is drawn. Other messages (painting, timers, posted work) are dispatched as usual
//   meanwhile; the deciding mouse and key messages are taken from the queue. Input queued by a
//   test drives the drag as the user's does.
#pragma once

#include <windows.h>

#include "platform/control.h"

namespace kestrel::platform {

enum class DragResult { NotStarted, Dropped, NotDropped, Cancelled };

DragResult BeginDrag(Control& source, bool immediate);

// True while BeginDrag runs.
bool Dragging();

// The cursors shown during a drag: over a target that takes the source, and anywhere else.
HCURSOR DragCursor();
HCURSOR NoDropCursor();

}  // namespace kestrel::platform
