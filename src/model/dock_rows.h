// Rows of a dock area: where a docked toolbar goes when it is placed by a point, how the rows are
// numbered and how thick the area becomes, the push-back of a row that does not fit, and where
// every toolbar, cut and background fill lies when the area paints.
//
// The dock area window owns the list of docked toolbars and knows its edge and client size; it
// makes a DockRows over them for each operation, applies the thickness it gets back and does the
// drawing. Across is the direction in which rows stack (down for daTop, up for daBottom, right for
// daLeft, left for daRight); along is the direction of a row. Row 0 lies at the area's outer edge.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "model/canvas.h"
#include "model/geometry.h"
#include "model/toolbar.h"

namespace kestrel {

// The edge of its parent that a dock area sticks to.
enum class TTBDAAlign { daTop, daBottom, daLeft, daRight };

// daLeft and daRight areas are vertical: their toolbars are Vertical and rows run downwards.
inline bool IsVerticalAlign(TTBDAAlign align) {
    return align == TTBDAAlign::daLeft || align == TTBDAAlign::daRight;
}

// Thickness of a row, decided by its first toolbar: for a Menu or MainMenu toolbar 23 in a
// horizontal area and 24 in a vertical one, for any other 26 and 27.
int RowThickness(const tbToolbar& first, bool vertical);

// Length of a toolbar docked along a row: HorzLength (or VertLength in a vertical area) of its
// candidate layouts; 0 while it has none.
int DockedLength(const tbToolbar& toolbar, bool vertical);

// Button size handed to the toolbar painter for a docked toolbar: 19 for a Menu or MainMenu
// toolbar, else 22.
int DockedButtonSize(const tbToolbar& toolbar);

// A point of an area with this edge (client coordinates) that lies beyond every row: moving a
// toolbar there puts it at position 0 of a new innermost row.
Point BeyondEveryRow(TTBDAAlign align);

// Where an offset across the rows falls: the row's number and its band. `before` and `after` ask
// for a new row before or after that row, `inRow` joins it; exactly one of the three is set.
struct RowHit {
    int row = 0;
    bool before = false;
    bool inRow = false;
    bool after = false;
};

// The size a docked toolbar takes when it is painted, in the area's orientation (a vertical
// toolbar is narrow and tall).
struct PaintedSize {
    int w = 0;
    int h = 0;
};

// Gives the painted size of each docked toolbar; implemented on the Windows side by the toolbar
// painter. A negative size counts as 0.
class ToolbarSizer {
public:
    virtual PaintedSize PaintedSizeOf(const tbToolbar& toolbar) = 0;

protected:
    ~ToolbarSizer() = default;
};

// Where one docked toolbar goes in a paint. Rectangles marked "image" are in the toolbar's own
// painted image, whose top-left is (0, 0); the others are in area client coordinates.
struct DockPlacement {
    size_t index = 0;             // in the area's list
    tbToolbar* toolbar = nullptr;  // not owned
    // Area rectangles to fill with the button face before the toolbar is copied: the rest of the
    // previous row (at the first toolbar of a row) and the gap before its position.
    std::vector<Rect> fillsBefore;
    PaintedSize size;  // as the sizer gave it
    Rect dockRect;     // where its image is copied, full size also when it is cut; its DockRect
    bool cut = false;  // it ends beyond the area
    // With `cut`: its length inside the area, 0 when it begins at or beyond the area's end.
    int visible = 0;
    Rect visibleFrame;    // image: the frame around its visible part; empty when nothing shows
    Point chevronProbe;   // toolbar coordinates (along, across): a command here asks for the chevron
    Rect chevronFill;     // image: the button face under the chevron
    Point chevronAt;      // image: top-left of the chevron (right-pointing, or down in a vertical area)
    Rect scratchClear;    // image: what is cleared with the button face after the copy
};

// Everything a paint of the area draws, in drawing order.
struct DockPaintPlan {
    std::vector<DockPlacement> toolbars;  // in list order
    std::vector<Rect> fillsAfter;         // the rest of the last row
};

// The row arithmetic of one dock area over its list of docked toolbars (`DockedToolbars`, not
// owned; the rows' numbers never decrease along it). Operations change the list and the toolbar
// records (DockRow, DockPos, DockRect, Vertical) in place.
class DockRows {
public:
    static constexpr size_t npos = static_cast<size_t>(-1);

    // `width` and `height` are the area's client size; negative sizes count as 0. Null entries
    // are taken out of the list.
    DockRows(std::vector<tbToolbar*>& toolbars, TTBDAAlign align, int width, int height);

    bool Vertical() const { return IsVerticalAlign(align_); }
    // The area's length along its rows: its width, or its height when vertical.
    int AlongLength() const { return Vertical() ? height_ : width_; }
    size_t IndexOf(const tbToolbar* toolbar) const;
    // Sum of the rows' thicknesses as they are numbered now; 0 without toolbars.
    int Thickness() const;

    // Appends a toolbar that is not in the list yet, in a row of its own numbered after every
    // other, with DockPos -1; false (and nothing changed) when it is there already or none.
    bool AddToolbar(tbToolbar* toolbar);

    // Which row an offset across the rows (from the outer edge) falls into, for placing
    // `toolbar`, which may be in the list or not. Rows that cannot be shared with it are refused
    // (a new row next to them instead). Below 0: before, row -1. Beyond every row: after the
    // last row (row -1 when the list is empty).
    RowHit RowAt(int offset, const tbToolbar& toolbar) const;

    // Moves a toolbar of the list to `point` (area client coordinates): into the row or the new
    // row there, at the point's position along, kept inside the area's length. Renumbers the
    // rows and gives the new thickness; none (and nothing changed) when it is not in the list.
    std::optional<int> MoveToolbar(tbToolbar* toolbar, Point point);

    // Takes a toolbar out of the list; a row it leaves empty closes. Gives the new thickness;
    // none when it was not in the list.
    std::optional<int> RemoveToolbar(tbToolbar* toolbar);

    // Numbers the rows 0, 1, 2, ... without gaps in list order, puts a MainMenu toolbar at
    // DockPos 0, gives each DockRect its row's band across, and returns the area's thickness.
    int RelayoutRows();

    // Pulls back the DockPos of the toolbars of the row that begins at `first` where, by their
    // DockRects of the last paint, one ends beyond the area or over the next one's position.
    void FitRow(size_t first);

    // How far the toolbar at `index` can move back towards its row's start to gain `need`
    // pixels (DockRects of the last paint); toolbars before it are pushed back first (their
    // DockPos changes). A Moving toolbar does not move.
    int PushBack(size_t index, int need);

    // The placement walk of a paint: fits every row, places each toolbar after the previous one
    // or at its DockPos, notes the toolbars cut at the area's end, sets every DockRect and lists
    // the background fills. Row 0 lies at the outer edge also for daBottom and daRight areas.
    DockPaintPlan PlanPaint(ToolbarSizer& sizer);

private:
    bool BeginsRow(size_t index) const;
    bool AloneInRow(size_t index) const;
    // Start and end along the row of a toolbar's DockRect.
    int StartAlong(const tbToolbar& t) const;
    int EndAlong(const tbToolbar& t) const;
    Rect AlongAcross(int along, int across, int alongEnd, int acrossEnd) const;

    std::vector<tbToolbar*>& toolbars_;  // the area's DockedToolbars; not owned, nor their toolbars
    TTBDAAlign align_;
    int width_;
    int height_;
};

// Whether the chevron is drawn on a cut toolbar: a command lies at its chevron probe. Asks the
// hit test of the toolbar's docked layout; the toolbar's hit fields are left as they were.
bool ChevronWanted(tbToolbar& toolbar, TextMeasurer& canvas, const DockPlacement& placement);

}  // namespace kestrel
