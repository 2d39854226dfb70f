// The mouse side of every toolbar and menu: hot tracking (hot_tracking.cpp), the mouse capture,
// pressing and releasing each kind of command and firing commands to the host (pointer.cpp), and
// cascading sub-menus (cascade.cpp).
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "model/toolbar.h"
#include "toolbar/toolbar_site.h"

namespace kestrel {

class TfrmTB;
class ToolbarHolder;

// A mouse message: its key flags and point (toolbar coordinates unless a caller says otherwise).
struct MouseMessage {
    WPARAM Keys = 0;
    int X = 0;
    int Y = 0;
};

// A point of the toolbar in screen coordinates. With a dock area the point is relative to the
// toolbar's DockRect in that area; else it is in the window's client area.
POINT ToolbarToScreen(const tbToolbar& toolbar, TfrmTB& window, ToolbarHolder* area, Point p);

// The lParam of a mouse message at (x, y).
inline LPARAM PointParam(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

// Button height used for press rectangles.
int PressHeight(const tbToolbar& toolbar);

// `capture`: the window holding the capture, when the caller has just read it.
void MouseMove(tbToolbar& toolbar, const MouseMessage& m, ToolbarHolder* area,
               std::optional<HWND> capture = std::nullopt);
void MouseDown(tbToolbar& toolbar, const MouseMessage& m, ToolbarHolder* area);
void MouseUp(tbToolbar& toolbar, const MouseMessage& m, ToolbarHolder* area);
void PressedMove(tbToolbar& toolbar, ToolbarHolder* area);
// Raises OnCommandSelected for every catalogue command with this identifier and caption. False
// when a handler freed the window (or its manager, or the window is going): the caller must not
// touch the window or its toolbar record again.
// Without a `source`, it is keyboard navigation while the window handles a keyboard press, else a
// menu entry on a menu, else a click.
bool FireCommand(TfrmTB& window, const std::string& identifier, const std::string& caption,
                 std::optional<CommandSource> source = std::nullopt);
// Toggles a toggle command and fires it, its handler told the new state: the one rule for a
// click, a menu entry and a shortcut. False as for FireCommand.
bool ToggleCommand(TfrmTB& window, tbCommand& command, std::optional<CommandSource> source = std::nullopt);
// Sets the cursor shape and the tip area for the hot command at (x0, y0); clears `hot` on a
// sizing edge. (px, py) is the pointer in window coordinates.
void TrackCursor(TfrmTB& window, tbCommand*& hot, int x0, ToolbarHolder* area, int px, int py, int y0);
// The tick of timMouseNoMove: drops the hot command's sub-toolbar.
void OpenSubToolbar(TfrmTB& window);
// The first toolbar of the window's manager with that name.
tbToolbar* FindToolbar(TfrmTB& window, const std::string& name);
// A mouse move at the cursor, sent to the window under it.
void SyntheticMouseMove();
// A left press at the cursor, through the system's input queue.
void SyntheticPress();

}  // namespace kestrel
