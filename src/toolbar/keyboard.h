// Keyboard access to toolbars and menus: moving the hot command with arrows and Tab, opening and
// closing menus, mnemonics, and the shortcut keys of commands. Keyboard navigation moves nothing
// itself: it feeds synthetic pointer input to the pointer handling.
#pragma once

#include <windows.h>

#include "model/canvas.h"
#include "model/toolbar.h"

namespace kestrel {

class TfrmTB;
class TToolbarDockArea;
class TToolbarManager;

// The key-down handler of a toolbar window (and of a dock area for its hot toolbar).
void FormKeyDown(TfrmTB& window, WPARAM& key, bool shift);
// Clicks the first command whose caption has `key`'s character after its "&"; false when none.
bool KeyNavigate(tbToolbar& toolbar, TextMeasurer& canvas, int s, WPARAM key, TToolbarDockArea* area);
// Closes an open editor or list on Tab, Enter or Escape, and fires the command whose shortcut the
// key is (only when `fire`: the key is going down). True when the key was handled.
// The close of a field is posted to its window (platform::kMsgCloseField), which calls this.
bool ProcessShortcut(TToolbarManager& manager, WPARAM key, LPARAM keyData, bool fire);
// Closes the window's open editor, or commits the list it opened, as the key ProcessShortcut ate
// would have; nothing when the field is closed by now.
void ClosePostedField(TfrmTB& window);
// The shortcut of a key in the platform's encoding: virtual key plus 2000h Shift, 4000h Ctrl and
// 8000h Alt (from the key data's context bit).
uint16_t ShortcutOfKey(WPARAM key, LPARAM keyData);

}  // namespace kestrel
