#include "toolbar/window_moving.h"

#include "model/layout_engine.h"
#include "toolbar/toolbar_holder.h"
#include "toolbar/toolbar_site.h"
#include "toolbar/toolbar_window.h"

namespace kestrel {
namespace {

bool Contains(const Rect& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// The first dock area of the host form, in component order, whose zone holds the screen point.
ToolbarHolder* AreaAt(const ToolbarSite& site, POINT screen) {
    for (ToolbarHolder* area : site.DockAreas()) {
        if (!area->HandleAllocated() || !IsWindowVisible(area->Handle())) continue;
        POINT c = screen;
        ScreenToClient(area->Handle(), &c);
        if (Contains(area->DockingZone(), c)) return area;
    }
    return nullptr;
}

// Where the toolbar goes in its area: the pointer keeps its place along the bar, measured on the
// floating window whose left (or top) is proposed at `proposed`.
POINT DockingPoint(const tbToolbar& t, POINT cursor, POINT proposed) {
    const bool vertical = t.Vertical;
    const int d = t.Layouts ? (vertical ? t.Layouts->VertLength : t.Layouts->HorzLength) : 0;
    const int e = t.Layout ? (vertical ? t.Layout->Height : t.Layout->Width) : 0;
    if (e == 0) return cursor;
    const double part = vertical ? double(cursor.y - proposed.y) : double(cursor.x - proposed.x);
    const int f = static_cast<int>(part / e * d);  // truncated toward zero
    return vertical ? POINT{cursor.x, cursor.y - f} : POINT{cursor.x - f, cursor.y};
}

// Docks or undocks the toolbar of a window being dragged to `proposed` (its new left and top).
void DockingStep(TfrmTB& window, tbToolbar& t, POINT proposed) {
    ToolbarSite* site = window.Site();
    if (!site) return;
    POINT cursor{0, 0};
    GetCursorPos(&cursor);
    ToolbarHolder* target = AreaAt(*site, cursor);
    auto* own = HolderOf(t);
    // Onto another area: it undocks first; the next move docks it there.
    if (t.Docked && target != own) target = nullptr;
    if (target) {
        if (!t.Docked) {
            t.Docked = true;
            window.Hide();
            target->AddToolbar(&t);
            t.DockArea = target;
        }
        POINT at = DockingPoint(t, cursor, proposed);
        ScreenToClient(target->Handle(), &at);
        target->MoveToolbar(&t, Point{at.x, at.y});
        return;
    }
    if (!t.Docked) return;
    t.Docked = false;
    window.Show();
    for (ToolbarHolder* area : site->DockAreas())
        if (area->Holds(&t)) area->RemoveToolbar(&t);
    t.DockArea = nullptr;
}

}  // namespace

void PositionChanging(TfrmTB& window, WINDOWPOS& pos) {
    tbToolbar* t = window.Toolbar();
    if (!t || t->Window != &window) return;
    const bool keepsPosition = (pos.flags & SWP_NOMOVE) != 0;
    const bool keepsSize = (pos.flags & SWP_NOSIZE) != 0;
    if (keepsPosition) {
        pos.x = t->Left;
        pos.y = t->Top;
    }
    if (keepsSize) {
        pos.cx = t->WindowWidth;
        pos.cy = t->WindowHeight;
    }
    if (pos.x == t->Left && pos.y == t->Top && pos.cx == t->WindowWidth && pos.cy == t->WindowHeight) return;
    if (!t->PosTracking || t->InPosChange) return;
    t->InPosChange = true;
    struct Guard {
        tbToolbar& t;
        ~Guard() { t.InPosChange = false; }
    } guard{*t};
    if (t->Moving && !keepsPosition) DockingStep(window, *t, POINT{pos.x, pos.y});
    if (!keepsSize) window.FitSize(pos.x, pos.y, pos.cx, pos.cy);
    t->Left = pos.x;
    t->Top = pos.y;
    t->WindowWidth = pos.cx;
    t->WindowHeight = pos.cy;
    if (!keepsSize) window.Repaint();
}

void EndMove(TfrmTB& window) {
    tbToolbar* t = window.Toolbar();
    if (!t) return;
    t->Moving = false;
    // A toolbar dropped into an area may be pushed back now that it is no longer held.
    if (t->Docked)
        if (auto* area = HolderOf(*t)) area->Repaint();
}

}  // namespace kestrel
