// Keyboard access to toolbars and menus: moving the hot command with arrows and Tab, opening and
// closing menus, mnemonics, and the shortcut keys of commands. Keyboard navigation moves nothing
// itself: it feeds synthetic pointer input to the pointer handling.
#pragma once

#include <windows.h>

#include "model/canvas.h"
#include "model/toolbar.h"

namespace kestrel {

class TfrmTB;
class ToolbarHolder;
class ToolbarSite;

// The key-down handler of a toolbar window (and of a dock area for its hot toolbar).
void FormKeyDown(TfrmTB& window, WPARAM& key, bool shift);
// Clicks the first command whose caption has `key`'s character after its "&"; false when none.
bool KeyNavigate(tbToolbar& toolbar, TextMeasurer& canvas, int s, WPARAM key, ToolbarHolder* area);
// Opens or runs the command whose caption's mnemonic is `typed` (a character in any script,
// matched in any case), as a click on it would; false when no command has it.
bool MnemonicNavigate(tbToolbar& toolbar, TextMeasurer& canvas, char32_t typed, ToolbarHolder* area);
// Closes an open editor or list on Tab, Enter or Escape, and fires the command whose shortcut the
// key is (only when `fire`: the key is going down). True when the key was handled.
// The close of a field is posted to its window (platform::kMsgCloseField), which calls this.
bool ProcessShortcut(ToolbarSite& site, WPARAM key, LPARAM keyData, bool fire);
// Closes the window's open editor, or commits the list it opened, as the key ProcessShortcut ate
// would have; nothing when the field is closed by now.
void ClosePostedField(TfrmTB& window);
// True while the keys are in a toolbar window or a dock area: the keyboard works the menus (or a
// toolbar) instead of the host's controls.
bool KeysInToolbars();
// True while a menu of the site (or of its right-click menu) is open or the keys are in its
// toolbars: keys are the menus' then, as under native menus, and shortcuts do nothing.
bool MenusHaveKeys(const ToolbarSite& site);
// Whether a window of `toolbars` shows an open menu: a popup dropped from another toolbar or one
// that closes with a click outside it.
bool AnyMenuOpen(const tbToolbars& toolbars);
// Leaves the menus that have the keys: the menus of the chain close, nothing stays hot and the
// keys go back to where they were before the menus took them.
void LeaveMenus();
// A menu key that reached a toolbar window itself: Alt or F10 alone (`ch` 0) or Alt with a
// letter, as the system's key-menu command.
void MenuKeyInToolbar(TfrmTB& window, WPARAM command, LPARAM ch);
// Where a menu opened from the keyboard on `toolbar` drops, in screen coordinates: below its hot
// command, else at its top-left corner.
POINT KeyboardMenuPoint(tbToolbar& toolbar);
// A menu opened from the keyboard: it has the keys and its first command is hot.
void FirstCommandHot(TfrmTB& menu);
// Whether the window draws its mnemonics underlined: always when the system shows keyboard cues;
// otherwise (hidden until Alt) while the keyboard works the menus, in a menu opened from the
// keyboard, and when the host's interface state shows them (WM_UPDATEUISTATE).
bool MnemonicsShown(const TfrmTB& window);
// The shortcut of a key in the platform's encoding: virtual key plus 2000h Shift, 4000h Ctrl and
// 8000h Alt (from the key data's context bit).
uint16_t ShortcutOfKey(WPARAM key, LPARAM keyData);

}  // namespace kestrel
