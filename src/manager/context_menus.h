// The built-in right-click menus: the Toolbars menu, which shows and hides the user's toolbars and
// offers "Customise...", and, while customising, the Command menu, which begins or ends a group at
// a command. Each is a one-toolbar popup run by a context manager of its own.
#pragma once

#include <windows.h>

#include <string>

#include "model/toolbar.h"

namespace kestrel {

namespace platform {
class Form;
}
class TToolbarManager;

// Handles the commands of a context menu on behalf of the manager whose toolbars it acts on.
struct Tnothing {
    TToolbarManager* tbmgr = nullptr;  // the real manager; not owned
    tbToolbar* tb = nullptr;           // the toolbar the Command menu was opened on; not owned
    void CmdSel(void* sender, const std::string& strCategory, const std::string& strCommand,
                const std::string& strCaption, bool flgValue);
};

// Makes a context manager owned by `owner` (a toolbar window, or the form holding a dock area)
// with one empty menu toolbar `toolbarName` and one category `categoryName`, whose commands go to
// a Tnothing for `tbRef` and `realManager`. It becomes the ContextManager of `opener`, the manager
// whose window or dock area was clicked, freeing the one before.
TToolbarManager& BuildContextManager(const std::string& toolbarName, const std::string& categoryName,
                                     platform::Form& owner, tbToolbar* tbRef, TToolbarManager* realManager,
                                     TToolbarManager& opener);

// The Toolbars menu of `realManager` at the pointer; `window` is the clicked toolbar window or the
// form holding the clicked dock area. Asked for from the keyboard, it opens at the screen point
// `keys` with its first command hot.
void ShowToolbarsMenu(platform::Form& window, TToolbarManager& realManager, const POINT* keys = nullptr);
// The Command menu for the command `toolbar`'s window remembers from the right-button release
// (or, from the keyboard at `keys`, for its hot command), opened from a window of `opener`.
void ShowCommandMenu(platform::Form& window, tbToolbar& toolbar, TToolbarManager& opener, const POINT* keys = nullptr);

}  // namespace kestrel
