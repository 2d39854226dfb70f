// TToolbarDockArea: the control along an edge of the host form that holds docked toolbars.
#pragma once

#include <string>
#include <vector>

#include "model/dock_rows.h"
#include "model/geometry.h"
#include "model/toolbar.h"
#include "platform/control.h"

namespace kestrel {

class TToolbarDockArea : public platform::Control, public DockAreaLink {
public:
    TToolbarDockArea(platform::Component* owner, platform::Control* parent, TTBDAAlign align, int leeway);

    TTBDAAlign Align;
    int Leeway;
    std::vector<tbToolbar*> DockedToolbars;  // not owned
    tbToolbar* HotToolbar = nullptr;      // the toolbar under the pointer, not owned
    tbToolbar* PressedToolbar = nullptr;  // the toolbar with a pressed command, not owned

    void AddToolbar(tbToolbar* toolbar);  // a toolbar already here is not added twice
    void RemoveToolbar(tbToolbar* toolbar);
    // Places the toolbar at a point of the area; beyond the inner edge puts it on the innermost row.
    void PlaceToolbar(tbToolbar* toolbar, int x, int y);
    void Repaint();
    void Flash(tbToolbar* toolbar);
    void InvalidateArea(const Rect& r);
    // Repaints what is invalid now.
    void PaintNow();
    // The hint carrier of the docked toolbars: a rectangle of the area and its hint; a rectangle
    // of -1 values (or all zero) moves it out of the way.
    void SetTipArea(const Rect& r, const std::string& hint);
    const Rect& TipArea() const { return tipArea_; }
    std::string HintAt(POINT client) const override;

private:
    Rect tipArea_{0, 0, 0, 0};
    std::string tipHint_;
    bool Vertical() const { return Align == TTBDAAlign::daLeft || Align == TTBDAAlign::daRight; }
};

}  // namespace kestrel
