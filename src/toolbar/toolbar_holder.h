// ToolbarHolder: what a docked toolbar's window and its pointer and keyboard handling ask of the
// dock area that holds it: the rows it lies in, the hot and the pressed toolbar, the hint carrier
// and the repaints. The dock area implements it; a docked record's DockArea is one.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "model/geometry.h"
#include "model/toolbar.h"
#include "platform/control.h"

namespace kestrel {

class ToolbarHolder : public platform::Control, public DockAreaLink {
public:
    using platform::Control::Control;

    std::vector<tbToolbar*> DockedToolbars;  // in row order; not owned
    tbToolbar* HotToolbar = nullptr;      // the docked toolbar under the pointer; not owned
    tbToolbar* PressedToolbar = nullptr;  // the docked toolbar the left button went down on; not owned

    // Rows: AddToolbar appends a toolbar in a row of its own (MoveToolbar places it); MoveToolbar
    // places one at a point of the client area; RemoveToolbar takes one out; RelayoutRows lays
    // them out again after a toolbar changed.
    virtual void AddToolbar(tbToolbar* toolbar) = 0;
    virtual void MoveToolbar(tbToolbar* toolbar, Point point) = 0;
    virtual void RemoveToolbar(tbToolbar* toolbar) = 0;
    virtual void RelayoutRows() = 0;
    virtual bool Holds(const tbToolbar* toolbar) const = 0;
    // Where a dragged toolbar docks, in client coordinates.
    virtual Rect DockingZone() const = 0;

    // The pointer at `p` (client coordinates) as a mouse move over the area handles it.
    virtual void TrackPointer(WPARAM keys, POINT p) = 0;

    virtual void Repaint() = 0;
    // Repaints what is invalid now.
    virtual void PaintNow() = 0;
    virtual void InvalidateArea(const Rect& r) = 0;
    // The hint carrier of the docked toolbars; a rectangle of -1 values (or all zero) moves it away.
    virtual void SetTipArea(const Rect& r, const std::string& hint) = 0;
    virtual void UpdateTooltip() = 0;
};

// The dock area that holds the toolbar; none when it floats.
inline ToolbarHolder* HolderOf(const tbToolbar& toolbar) { return dynamic_cast<ToolbarHolder*>(toolbar.DockArea); }

}  // namespace kestrel
