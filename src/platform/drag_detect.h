// Drag detection: after a press, tells a drag from a click before anything else happens.
//
// Contract: call it while handling the press, with the press point in screen coordinates. It
// takes the mouse capture and reads the mouse messages of the thread until one decides: a move
// past the system's drag threshold (SM_CXDRAG x SM_CYDRAG around the press point) is a drag and
// returns true; a release of the left button, Escape or the loss of the capture is a click and
// returns false. Deciding messages are taken from the queue; the capture is released on return.
#pragma once

#include <windows.h>

namespace kestrel::platform {

bool DetectDrag(HWND window, POINT screen);

}  // namespace kestrel::platform
