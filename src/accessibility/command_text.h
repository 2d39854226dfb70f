// What assistive technology is told about a toolbar and its commands: names, roles, states,
// keyboard shortcuts and default actions, from the records alone.
#pragma once

#include <string>

#include "model/toolbar.h"

namespace kestrel::access {

// The toolbar's role: a menu bar (the main menu, or a docked menu), a menu popup (a drop-down,
// cascading or torn-off menu) or a tool bar.
long ToolbarRole(const tbToolbar& toolbar);

// The caption without its "&" marks ("&&" stays one "&"); the hint instead when the toolbar does
// not show the caption (a picture button) and there is a hint.
std::string CommandName(const tbToolbar& toolbar, const tbCommand& command);
// Push button, check button (a toggle on a bar), menu item (in menus and on menu bars), button
// with a drop-down (a bar button that opens a sub-toolbar), editable text or combo box (edit
// fields, with a list when they have an arrow or are read-only).
long CommandRole(const tbToolbar& toolbar, const tbCommand& command);
// The state bits that follow from the command alone: unavailable, checked/pressed, has popup,
// focusable. Hot tracking and focus are the caller's.
long CommandState(const tbToolbar& toolbar, const tbCommand& command);
// The mnemonic: the letter after the first single "&", with "Alt+" on the main menu bar; empty
// when the caption has none.
std::string CommandKeyboardShortcut(const tbToolbar& toolbar, const tbCommand& command);
// The shortcut key's text ("Ctrl+S"), empty without one.
std::string CommandAccelerator(const tbCommand& command);
// "Open" for a command that opens a sub-toolbar or an edit field, "Check"/"Uncheck" for a toggle,
// "Execute" for a menu item, "Press" for a button.
std::string CommandDefaultAction(const tbToolbar& toolbar, const tbCommand& command);

}  // namespace kestrel::access
