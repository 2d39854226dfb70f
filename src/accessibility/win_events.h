// The win events that tell assistive technology what changed on the toolbars: menu mode, menus
// popping up and down, the command the keyboard made hot, and command state and text. Each is
// raised on the window that shows the toolbar (the dock area for a docked one) for OBJID_CLIENT
// and the child id our accessible objects give the command there. The toolbar windows, dock areas
// and managers reach them through the program's AccessibilitySink (toolbar/accessibility_sink.h),
// which ConnectAccessibility installs.
#pragma once

#include <windows.h>

#include "model/toolbar.h"

namespace kestrel {
class TfrmTB;
}

namespace kestrel::access {

// The enabled state or Down of `command` changed: a state change for every cell of it on a shown
// toolbar of `toolbars`.
void CommandStateChanged(const tbToolbars& toolbars, const tbCommand& command);
// The text of an edit command changed: a value change for every cell of it.
void CommandValueChanged(const tbToolbars& toolbars, const tbCommand& command);
// The keyboard made the toolbar's hot command hot: a focus event for it.
void HotCommandFocused(const tbToolbar& toolbar);
// A toolbar window is being shown or hidden: popup start and end for menus dropped from another
// toolbar and for drop-down menus.
void ToolbarShown(TfrmTB& window, bool shown);
// The keyboard entered the main menu bar (Alt, F10, Alt+letter): menu start, once until the
// keys leave the bar and its menus.
void MenuModeEntered(const tbToolbar& mainMenu);
// True while the keyboard is in menu mode (from MenuModeEntered until the keys leave the menus).
bool MenuModeOn();
// The keyboard focus is leaving `from` for `to`: menu end when menu mode is on and `to` is not a
// toolbar window or dock area.
void FocusLeaving(HWND from, HWND to);

// Makes these events and the accessible objects (accessibility/window_objects.h) the program's
// AccessibilitySink; once, at start (ConnectFramework).
void ConnectAccessibility();

}  // namespace kestrel::access
