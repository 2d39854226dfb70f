// TToolbarDockArea: the control along an edge of the host form that holds docked toolbars in
// rows, as thick as its rows, and paints them. The row arithmetic is DockRows (model/dock_rows);
// this is the window around it. Its pointer input is in dock/dock_input.cpp.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/dock_rows.h"
#include "model/geometry.h"
#include "model/toolbar.h"
#include "platform/hint_tool.h"
#include "platform/paint_buffer.h"
#include "toolbar/toolbar_holder.h"

namespace kestrel {

class TfrmTB;

class TToolbarDockArea : public ToolbarHolder {
public:
    // An area made with `align` and `leeway`; empty, so it takes no room.
    TToolbarDockArea(platform::Component* owner, platform::Control* parent, TTBDAAlign align = TTBDAAlign::daTop,
                     int leeway = 15);
    ~TToolbarDockArea() override;

    // Published properties. Setting the edge aligns the control to it and makes it 0 thick.
    TTBDAAlign Align;
    void SetAlign(TTBDAAlign align);
    int Leeway;  // how far the docking zone reaches past the area's edges

    // DockedToolbars (in row order), HotToolbar and PressedToolbar: see ToolbarHolder.

    bool Vertical() const { return IsVerticalAlign(Align); }
    int Paints = 0;  // paints done, for inspection

    // Rows. AddToolbar appends a toolbar in a row of its own (nothing is laid out; MoveToolbar
    // places it); MoveToolbar places a toolbar of the area at a point of its client area;
    // RemoveToolbar takes one out. The last three renumber the rows, make the area as thick as
    // they are (the host's other controls move) and repaint it at once. Toolbars that are not
    // in the area are left alone.
    void AddToolbar(tbToolbar* toolbar) override;
    void MoveToolbar(tbToolbar* toolbar, Point point) override;
    void RemoveToolbar(tbToolbar* toolbar) override;
    void RelayoutRows() override;
    // The area is now drawn at `dpi`: its font, its thickness and every toolbar in it follow.
    void DpiChanged(int dpi);
    bool Holds(const tbToolbar* toolbar) const override;
    // A command dragged over the area goes to the docked toolbar under the client point `p`.
    bool CommandDragOver(platform::Control& source, POINT p, platform::DragState state);
    void CommandDragDrop(platform::Control& source, POINT p);

    // Where a dragged toolbar docks here, in the area's client coordinates: the area grown by
    // Leeway, but never past its inner edge on the far side for a left or right area.
    Rect DockingZone() const override;

    // The pointer at `p` (client coordinates) as a mouse move over the area handles it, also
    // while real moves are ignored: keyboard navigation moves the hot command this way.
    void TrackPointer(WPARAM keys, POINT p) override;

    void Repaint() override;
    // Highlights a docked toolbar for a moment (a toolbar asked to pop up while it is docked).
    void Flash(tbToolbar* toolbar);
    void InvalidateArea(const Rect& r) override;
    // Repaints what is invalid now.
    void PaintNow() override;
    // Renders the whole area into `dc` through its buffers, as a paint does.
    void Paint(HDC dc);

    // The chevron of a cut toolbar at the client point `p` as the last paint drew it: the toolbar
    // and the chevron's strip at the cut (client coordinates); none where no chevron is.
    struct Chevron {
        tbToolbar* toolbar = nullptr;  // not owned
        Rect strip;
    };
    std::optional<Chevron> ChevronAt(POINT p) const;

    // The hint carrier of the docked toolbars: a rectangle of the area and its hint; a rectangle
    // of -1 values (or all zero) moves it out of the way.
    void SetTipArea(const Rect& r, const std::string& hint) override;
    const Rect& TipArea() const { return tipArea_; }
    std::string HintAt(POINT client) const override;
    // Brings the hint popup up to date with the tip area; it shows nothing while a menu dropped
    // from the hot toolbar is open.
    void UpdateTooltip() override;
    HWND HintPopup() const { return hintTool_.Popup(); }  // none before the first hint; for inspection

protected:
    void CreateHandle() override;
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    class Sizer;
    class RememberedSizer;
    // Where a paint left a toolbar's image in AreaBuffer.
    struct Placed {
        tbToolbar* toolbar;
        Rect rect;
        Rect chevron{};  // its chevron's strip at the cut; empty when it has none
    };

    // The row arithmetic over this area's list and client size.
    DockRows Rows();
    void ApplyThickness(int thickness);
    // Paints `region` of the client area into the area buffer and copies it to `target`.
    void PaintRegion(HDC target, const RECT& region);
    // After a move that changed only where toolbars lie (not their looks, not the thickness):
    // their images are copied to their new places instead of painted again. False when that
    // cannot be done (something waits to be painted, a toolbar is cut or new); nothing is drawn
    // then and the caller repaints.
    bool CopyMovedToolbars();

    // Handlers of the pointer and the keys (dock/dock_input.cpp).
    void OnMouseMove(WPARAM keys, POINT p);
    void OnLeftDown(WPARAM keys, POINT p);
    void OnLeftUp(WPARAM keys, POINT p);
    void OnRightUp();
    // The right-click menu for the hot toolbar, at the pointer or from the keyboard at `keys`.
    void ContextMenu(const POINT* keys);
    void OnKeyDown(WPARAM key);
    // Closes the menus dropped from the docked toolbars.
    void CloseSubPopups();

    platform::PaintBuffer ScratchBitmap;  // each toolbar is painted into it at (0, 0)
    platform::PaintBuffer AreaBuffer;     // the whole area, copied to the screen by region
    std::vector<Placed> placed_;          // the images in AreaBuffer; empty when not known
    Rect tipArea_{0, 0, 0, 0};
    std::string tipHint_;
    platform::HintTool hintTool_;  // the hint popup over the tip area
};

}  // namespace kestrel
