#include "accessibility/toolbar_children.h"

#include <utility>

#include "model/layout_engine.h"
#include "model/repaint_geometry.h"

namespace kestrel::access {
namespace {

// The layout the toolbar is drawn with: the first candidate when docked, the chosen one else.
const tbLayout* ShownLayout(const tbToolbar& t) {
    if (t.Docked) return t.Layouts && t.Layouts->Count() ? &(*t.Layouts)[0] : nullptr;
    return t.Layout;
}

// Walks the cells as the repaint geometry does, calling `visit(child, rect)` for every child
// until it returns false; rectangles are computed only with a canvas (they are empty without one).
template <typename Visit>
void WalkCells(const tbToolbar& t, TextMeasurer* canvas, Visit visit) {
    const tbLayout* layout = ShownLayout(t);
    if (!layout) return;
    const int x0 = t.Docked ? 15 : (t.Menu ? 3 : 6);
    int y = t.Docked ? 1 : CaptionHeight(t) + (t.Menu ? 0 : 2);
    // An entry of a popup menu is its whole row as drawn (the highlight bar): across the window
    // inside its frame and one entry high, short of the group line below it.
    const bool popup = IsPopupMenu(t);
    const int rowRight = x0 + layout->Width + 2;
    constexpr int kEntryHeight = 19;
    constexpr int kGroupGap = 10;
    bool first = true;
    for (const tbLayoutRow& row : layout->Rows()) {
        int x = x0;
        for (size_t s = 0; s < row.Segs.size(); ++s) {
            const tbGroupSeg& seg = row.Segs[s];
            if (!seg.Group) continue;
            for (int i = seg.Start; i <= seg.End && i < static_cast<int>(seg.Group->Count()); ++i) {
                const tbCommand* c = (*seg.Group)[static_cast<size_t>(i)];
                if (!c || (t.Docked && t.Vertical && c->Edit)) continue;
                const bool opensGroup = i == 0 && seg.Start == 0;
                if (opensGroup && !first) {
                    // In a row the gap before the group; at a row's start the line above it.
                    Rect gap = s != 0 ? Rect{x, y, x + 6, y + row.Height + 1}
                                      : Rect{x0, y - 4 < 0 ? 0 : y - 4, x0 + layout->Width, y};
                    // In a popup menu the room between two entries that the group's last row
                    // adds to its height, with the line in it.
                    if (popup) gap = Rect{x0 + 1, y + 1 - kGroupGap, rowRight, y + 1};
                    if (!visit(ToolbarChild{nullptr}, canvas ? gap : Rect{})) return;
                }
                if (opensGroup && s != 0) x += 6;
                first = false;
                const int w = canvas ? c->Width(*canvas, t.Menu, t.Docked) : 0;
                const Rect cell = popup ? Rect{x0 + 1, y + 1, rowRight, y + 1 + kEntryHeight}
                                        : Rect{x, y, x + w + 1, y + row.Height + 1};
                if (!visit(ToolbarChild{c}, canvas ? cell : Rect{})) return;
                x += w;
            }
        }
        y += row.Height;
    }
}

}  // namespace

std::vector<ToolbarChild> ChildrenOf(const tbToolbar& toolbar) {
    std::vector<ToolbarChild> children;
    WalkCells(toolbar, nullptr, [&](const ToolbarChild& child, const Rect&) {
        children.push_back(child);
        return true;
    });
    return children;
}

size_t ChildCountOf(const tbToolbar& toolbar) {
    size_t count = 0;
    WalkCells(toolbar, nullptr, [&](const ToolbarChild&, const Rect&) {
        ++count;
        return true;
    });
    return count;
}

std::optional<ToolbarChild> ChildAt(const tbToolbar& toolbar, size_t index) {
    std::optional<ToolbarChild> found;
    size_t at = 0;
    WalkCells(toolbar, nullptr, [&](const ToolbarChild& child, const Rect&) {
        if (at++ != index) return true;
        found = child;
        return false;
    });
    return found;
}

std::vector<Rect> ChildRects(const tbToolbar& toolbar, TextMeasurer& canvas) {
    std::vector<Rect> rects;
    WalkCells(toolbar, &canvas, [&](const ToolbarChild&, const Rect& r) {
        rects.push_back(r);
        return true;
    });
    return rects;
}

Rect ToHost(const tbToolbar& t, const Rect& r) {
    if (!t.Docked) return r;
    // Across a vertical bar a cell reaches as far as its row, as the repaint geometry has it.
    Rect h = t.Vertical ? Rect{r.top, r.left, r.bottom - 1, r.right} : r;
    return h.Offset(t.DockRect.left, t.DockRect.top);
}

}  // namespace kestrel::access
