// ToolbarMenus: the menus a toolbar window or a dock area drops on behalf of the manager whose
// toolbars it shows: the Toolbars menu, the Command menu while customising, and the menu of the
// commands a dock area cuts off a toolbar. The manager implements them; the family of windows
// it makes holds them (toolbar/toolbar_family.h).
#pragma once

#include <windows.h>

#include "model/geometry.h"
#include "model/toolbar.h"

namespace kestrel {

namespace platform {
class Form;
}
class ToolbarHolder;

class ToolbarMenus {
public:
    // The Toolbars menu, opened on `opener` (the clicked toolbar window, or the form holding the
    // clicked dock area) at the pointer, or from the keyboard at the screen point `keys`.
    virtual void ShowToolbarsMenu(platform::Form& opener, const POINT* keys) = 0;
    // The Command menu for the command `toolbar`'s window remembers from the right-button
    // release (or, from the keyboard, its hot command).
    virtual void ShowCommandMenu(platform::Form& opener, tbToolbar& toolbar, const POINT* keys) = 0;
    // The commands of `toolbar` (docked in `area`) that do not fit before its chevron, dropped
    // below the chevron's `strip` (area client coordinates).
    virtual void OpenChevronMenu(ToolbarHolder& area, tbToolbar& toolbar, const Rect& strip) = 0;

protected:
    ~ToolbarMenus() = default;
};

}  // namespace kestrel
