// The position handler of a toolbar window: every change of its position or size passes it. It
// fits the size to a candidate layout and, while the window is dragged by its caption, tear-off
// strip or (docked) grip, docks the toolbar into a dock area of the host form when the pointer
// comes within the area's zone, moves it there while it stays inside, and floats it again under
// the pointer when it leaves.
#pragma once

#include <windows.h>

namespace kestrel {

class TfrmTB;

// Answers WM_WINDOWPOSCHANGING for `window`, adjusting the proposal in place.
void PositionChanging(TfrmTB& window, WINDOWPOS& proposal);

// The end of a drag of `window` (its release, or the capture lost): it no longer docks or undocks,
// and a toolbar left docked is shown in its area at its final place.
void EndMove(TfrmTB& window);

}  // namespace kestrel
