// The drop-down menu of a cut docked toolbar's chevron: the commands the dock area cuts off the
// toolbar, which run from it as from the toolbar itself.
#pragma once

#include "model/geometry.h"
#include "model/toolbar.h"

namespace kestrel {

class ToolbarHolder;

// Drops the menu of the commands of `toolbar` (docked in `area`) that do not fit before its
// chevron, below the chevron's `strip` (area client coordinates), or beside it in a vertical area.
// The menu belongs to the toolbar's manager: its commands fire, toggle and open their sub-menus
// as they do on the toolbar. Nothing happens when every command fits.
void OpenChevronMenu(ToolbarHolder& area, tbToolbar& toolbar, const Rect& strip);

}  // namespace kestrel
