#include "model/dock_rows.h"

#include <algorithm>
#include <climits>

#include "model/hit_test.h"
#include "model/layout_engine.h"

namespace kestrel {

namespace {

// Sums and differences of record values that saturate instead of overflowing: positions come
// from pointer points and records that a caller may have filled with anything.
int Saturate(long long v) {
    // The sum or difference of two ints fits in a long long, so the clamp sees the true value:
    // INT_MAX plus 1 gives INT_MAX.
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}
int Add(int a, int b) { return Saturate(static_cast<long long>(a) + b); }
int Sub(int a, int b) { return Saturate(static_cast<long long>(a) - b); }

}  // namespace

int RowThickness(const tbToolbar& first, bool vertical) {
    const bool menu = first.Menu || first.MainMenu;
    if (vertical) return first.Px(menu ? 24 : 27);
    return first.Px(menu ? 23 : 26);
}

int DockedLength(const tbToolbar& toolbar, bool vertical) {
    // Without a layout the length counts as 0, so MoveToolbar can keep just the start of such a
    // toolbar inside the area.
    if (!toolbar.Layouts) return 0;
    return vertical ? toolbar.Layouts->VertLength : toolbar.Layouts->HorzLength;
}

int DockedButtonSize(const tbToolbar& toolbar) { return toolbar.Px(toolbar.Menu || toolbar.MainMenu ? 19 : 22); }

// Made for MoveToolbar, which measures from the outer edge: at the bottom, -9999 becomes height +
// 9999, past the last row, so the toolbar gets a new innermost row.
Point BeyondEveryRow(TTBDAAlign align) {
    switch (align) {
        case TTBDAAlign::daTop: return {0, 9999};
        case TTBDAAlign::daBottom: return {0, -9999};
        case TTBDAAlign::daLeft: return {9999, 0};
        case TTBDAAlign::daRight: return {-9999, 0};
    }
    return {0, 9999};
}

DockRows::DockRows(std::vector<tbToolbar*>& toolbars, TTBDAAlign align, int width, int height)
    : toolbars_(toolbars), align_(align), width_(std::max(width, 0)), height_(std::max(height, 0)) {
    // Nulls are dropped here because the other methods use the entries without testing them.
    toolbars_.erase(std::remove(toolbars_.begin(), toolbars_.end(), nullptr), toolbars_.end());
}

size_t DockRows::IndexOf(const tbToolbar* toolbar) const {
    const auto it = std::find(toolbars_.begin(), toolbars_.end(), toolbar);
    return it == toolbars_.end() ? npos : static_cast<size_t>(it - toolbars_.begin());
}

bool DockRows::BeginsRow(size_t index) const {
    // Compares with the neighbour only, so the list must be kept in row order for a row to be one
    // run.
    return index == 0 || toolbars_[index]->DockRow != toolbars_[index - 1]->DockRow;
}

bool DockRows::AloneInRow(size_t index) const {
    return BeginsRow(index) && (index + 1 >= toolbars_.size() || BeginsRow(index + 1));
}

int DockRows::StartAlong(const tbToolbar& t) const { return Vertical() ? t.DockRect.top : t.DockRect.left; }
int DockRows::EndAlong(const tbToolbar& t) const { return Vertical() ? t.DockRect.bottom : t.DockRect.right; }

// Turns row coordinates into a rectangle: along 10 to 50 and across 0 to 26 is {10, 0, 50, 26} for
// horizontal rows and {0, 10, 26, 50} for vertical ones.
Rect DockRows::AlongAcross(int along, int across, int alongEnd, int acrossEnd) const {
    return Vertical() ? Rect{across, along, acrossEnd, alongEnd} : Rect{along, across, alongEnd, acrossEnd};
}

int DockRows::Thickness() const {
    int total = 0;
    for (size_t i = 0; i < toolbars_.size(); ++i)
        if (BeginsRow(i)) total += RowThickness(*toolbars_[i], Vertical());
    return total;
}

bool DockRows::AddToolbar(tbToolbar* toolbar) {
    if (!toolbar || IndexOf(toolbar) != npos) return false;
    // Its index is a row number no other row has while the rows are numbered from 0 without
    // gaps; a list numbered otherwise still gets a number after its last row.
    int row = static_cast<int>(toolbars_.size());
    // Three toolbars in rows 0, 0 and 1 give the new one row 3, not 2; the next RelayoutRows
    // closes that gap.
    if (!toolbars_.empty()) row = std::max(row, Add(toolbars_.back()->DockRow, 1));
    toolbars_.push_back(toolbar);
    toolbar->DockRow = row;
    // No wanted position: PlanPaint puts it at the start of its row.
    toolbar->DockPos = -1;
    toolbar->Vertical = Vertical();
    return true;
}

// Finds the row at a distance from the outer edge and says whether the toolbar should go before
// it, in it or after it. It must be called while the toolbar is still in the list. In a row 26
// thick, offsets 0 to 13 mean before, 14 to 23 in the row, and 24 and 25 after.
RowHit DockRows::RowAt(int offset, const tbToolbar& toolbar) const {
    RowHit hit;
    if (offset < 0) {
        hit.before = true;
        hit.row = -1;
        return hit;
    }
    if (toolbars_.empty()) {
        hit.row = -1;
        hit.after = true;
        return hit;
    }
    int start = 0;
    bool passed = false;
    for (size_t k = 0; k < toolbars_.size(); ++k) {
        const tbToolbar& u = *toolbars_[k];
        // Stands before the row test so that a toolbar further along in an earlier row is noticed
        // too.
        if (&u == &toolbar) passed = true;
        if (!BeginsRow(k)) continue;
        const int h = RowThickness(u, Vertical());
        if (start + h <= offset) {
            start += h;
            continue;
        }
        const int r = offset - start;
        const int half = h / 2;          // trunc(h * 0.5)
        const int most = h * 9 / 10;     // trunc(h * 0.9)
        hit.before = r <= half;
        hit.inRow = r > half && r <= most;
        if (hit.inRow) {
            const tbToolbar* next = k + 1 < toolbars_.size() ? toolbars_[k + 1] : nullptr;
            if (passed) {
                // The toolbar leaves its place first, so the row is led by u, or by the one after
                // u when the toolbar is u itself.
                const tbToolbar* leader = &u == &toolbar ? next : &u;
                // The main menu shares its row with no other toolbar, and menus do not mix with
                // the rest; where they would, the toolbar gets a row of its own instead.
                if (leader && (toolbar.MainMenu || leader->MainMenu || leader->Menu != toolbar.Menu)) {
                    hit.inRow = false;
                    hit.before = true;
                }
            } else if (toolbar.MainMenu || u.MainMenu) {
                // With before already false, this turns into after below.
                hit.inRow = false;
            } else if (u.Menu != toolbar.Menu) {
                hit.inRow = false;
                // A menu goes after a row of other toolbars, and another toolbar goes before a row
                // of menus.
                hit.before = !toolbar.Menu;
            }
        }
        // Set after the corrections above, so that exactly one of before, inRow and after is true.
        hit.row = u.DockRow;
        hit.after = !hit.before && !hit.inRow;
        return hit;
    }
    hit.row = toolbars_.back()->DockRow;
    hit.after = true;
    return hit;
}

// Drops the toolbar at a point of the area and returns the new total thickness, or nothing if it
// is not in the list. Row numbers are worked out with the toolbar still in place and then
// corrected for its removal, so the steps cannot be reordered.
std::optional<int> DockRows::MoveToolbar(tbToolbar* toolbar, Point point) {
    const size_t i = IndexOf(toolbar);
    if (!toolbar || i == npos) return std::nullopt;

    int along = Vertical() ? point.y : point.x;
    int across = Vertical() ? point.x : point.y;
    // Turns the coordinate into a distance from the outer edge: in a bottom area 100 high, y = 90
    // gives 10.
    if (align_ == TTBDAAlign::daBottom) across = Sub(height_, across);
    if (align_ == TTBDAAlign::daRight) across = Sub(width_, across);

    const RowHit hit = RowAt(across, *toolbar);
    int row = hit.row;
    bool before = hit.before;
    bool inRow = hit.inRow;
    if (hit.after) {
        before = true;
        // After a row is the same as before the next one, so that one insertion handles both.
        row = Add(row, 1);
    }
    if (row < 0) row = 0;  // above the outer edge: a new first row

    // Take it out; a row it leaves empty closes, and a row number found behind it moves with the
    // rows. Its own row, gone now, becomes a new row at the same place.
    const bool alone = AloneInRow(i);
    // Both this and alone must be read before the erase, which changes the neighbours they depend
    // on.
    const int ownRow = toolbar->DockRow;
    toolbars_.erase(toolbars_.begin() + static_cast<std::ptrdiff_t>(i));
    if (alone) {
        for (size_t k = i; k < toolbars_.size(); ++k) toolbars_[k]->DockRow = Sub(toolbars_[k]->DockRow, 1);
        // With rows 0, 1 and 2, a toolbar alone in row 1 and dropped after row 2 aims at row 3;
        // once its row has closed, that is 2, the new last row.
        if (row > ownRow) {
            row -= 1;
        } else if (row == ownRow && inRow) {
            inRow = false;
            before = true;
        }
    }

    // Where it goes: before the row's first toolbar, or in the row before the first toolbar
    // wanted further along; appended when there is no such row.
    size_t at = 0;
    while (at < toolbars_.size() && toolbars_[at]->DockRow != row) ++at;
    // A toolbar already at the same position stays in front of the dropped one.
    if (at < toolbars_.size() && inRow) {
        while (at < toolbars_.size() && toolbars_[at]->DockRow <= row && toolbars_[at]->DockPos <= along) ++at;
    }
    toolbars_.insert(toolbars_.begin() + static_cast<std::ptrdiff_t>(at), toolbar);
    if (before) {
        // Makes room for the new row: the row that had this number and those behind it move on by
        // one.
        for (size_t k = at + 1; k < toolbars_.size(); ++k) toolbars_[k]->DockRow = Add(toolbars_[k]->DockRow, 1);
    }

    // Kept inside the area: a toolbar dragged past the end ends at the area's end (and a toolbar
    // longer than the area starts before its start).
    along = std::max(along, 0);
    const int length = DockedLength(*toolbar, Vertical());
    // In an area 500 long, a toolbar of 120 dropped at 450 is moved to 380; one of 600 gets -100.
    // The sum is made in long long so that it cannot overflow.
    if (static_cast<long long>(along) + length > AlongLength()) along = Sub(AlongLength(), length);
    toolbar->DockPos = along;
    toolbar->DockRow = row;
    return RelayoutRows();
}

// Takes the toolbar out, closes its row if it was alone there and returns the new total thickness.
// Its DockRow and DockPos keep their last values.
std::optional<int> DockRows::RemoveToolbar(tbToolbar* toolbar) {
    const size_t i = IndexOf(toolbar);
    if (!toolbar || i == npos) return std::nullopt;
    const bool alone = AloneInRow(i);
    toolbars_.erase(toolbars_.begin() + static_cast<std::ptrdiff_t>(i));
    if (alone)
        for (size_t k = i; k < toolbars_.size(); ++k) toolbars_[k]->DockRow = Sub(toolbars_[k]->DockRow, 1);
    toolbar->Vertical = false;
    return RelayoutRows();
}

// Renumbers the rows from 0 without gaps in one pass and returns their total thickness. Edges
// along the row are left alone. Rows 0, 2, 2, 5 become 0, 1, 1, 2: shift is 1 after the first gap
// and 3 after the second.
int DockRows::RelayoutRows() {
    int shift = 0;
    int previous = -1;
    int offset = 0;
    int rowStart = 0;
    for (tbToolbar* t : toolbars_) {
        t->DockRow = Sub(t->DockRow, shift);
        if (t->DockRow > previous + 1) {
            shift = Add(shift, t->DockRow - (previous + 1));
            t->DockRow = previous + 1;
        }
        // A number below the previous row's (a list out of order) joins that row; the first
        // row is 0 whatever it was numbered.
        t->DockRow = std::max(t->DockRow, std::max(previous, 0));
        // previous starts at -1, so the first toolbar opens a row too.
        if (t->DockRow != previous) {
            rowStart = offset;
            offset += RowThickness(*t, Vertical());
        }
        // The main menu always starts its row.
        if (t->MainMenu) t->DockPos = 0;
        if (Vertical()) {
            t->DockRect.left = rowStart;
            t->DockRect.right = offset;
        } else {
            t->DockRect.top = rowStart;
            t->DockRect.bottom = offset;
        }
        previous = t->DockRow;
    }
    // Row 0 lies at the outer edge, which is the far side of a bottom or right area.
    if (align_ == TTBDAAlign::daBottom || align_ == TTBDAAlign::daRight) {
        for (tbToolbar* t : toolbars_) {
            int& low = Vertical() ? t->DockRect.left : t->DockRect.top;
            int& high = Vertical() ? t->DockRect.right : t->DockRect.bottom;
            // Kept because low is overwritten before high is worked out. With rows of 23 and 26,
            // the total is 49 and row 0 turns from 0..23 into 26..49.
            const int start = low;
            low = offset - high;
            high = offset - start;
        }
    }
    return offset;
}

// Moves wanted positions back where the row, as last laid out, runs past the area or a toolbar
// reaches into the place the next one wants. It changes DockPos only; the rectangles it measures
// with stay as they were until PlanPaint sets them.
void DockRows::FitRow(size_t first) {
    if (first >= toolbars_.size()) return;
    const int row = toolbars_[first]->DockRow;
    const int area = AlongLength();
    for (size_t k = first; k < toolbars_.size() && toolbars_[k]->DockRow == row; ++k) {
        tbToolbar& t = *toolbars_[k];
        const int end = EndAlong(t);
        const tbToolbar* next = k + 1 < toolbars_.size() ? toolbars_[k + 1] : nullptr;
        if (end > area) {
            // A toolbar ending at 520 in an area of 500 is asked to go back by 20.
            t.DockPos = Sub(t.DockPos, PushBack(k, Sub(end, area)));
        } else if (next && next->DockRow == row && next->DockPos < end) {
            t.DockPos = Sub(t.DockPos, PushBack(k, Sub(end, next->DockPos)));
        }
    }
}

// Returns how far the toolbar may go back, at most need. It uses the free space before it and
// passes what is still lacking to the toolbar in front, whose DockPos is changed here; the caller
// changes the toolbar's own.
int DockRows::PushBack(size_t index, int need) {
    if (index >= toolbars_.size() || need <= 0) return 0;
    const tbToolbar& t = *toolbars_[index];
    // A toolbar marked as moving keeps its place, and so do those in front of it, as the request
    // ends here.
    if (t.Moving) return 0;
    const int start = StartAlong(t);
    // The first toolbar of a row can go back to the start of the area and no further.
    if (BeginsRow(index)) return start > 0 ? std::min(need, start) : 0;
    tbToolbar& previous = *toolbars_[index - 1];
    // Rectangles of a paint never overlap along a row; older ones may, and then there is no gap.
    const int gap = std::max(Sub(start, EndAlong(previous)), 0);
    if (need <= gap) return need;
    // With a start of 100, the previous end at 90 and a need of 30, the gap gives 10 and the
    // previous toolbar is asked for 20.
    const int moved = PushBack(index - 1, need - gap);
    previous.DockPos = Sub(previous.DockPos, moved);
    return gap;
}

DockPaintPlan DockRows::PlanPaint(ToolbarSizer& sizer) {
    DockPaintPlan plan;
    if (toolbars_.empty()) return plan;
    const bool vertical = Vertical();
    const int areaAlong = AlongLength();
    const int areaAcross = vertical ? width_ : height_;
    const bool inwardsDown = align_ == TTBDAAlign::daTop || align_ == TTBDAAlign::daLeft;
    int across = inwardsDown ? 0 : areaAcross - RowThickness(*toolbars_[0], vertical);
    int thickness = 0;
    int along = 0;

    auto fill = [](std::vector<Rect>& fills, const Rect& r) {
        if (!r.Empty()) fills.push_back(r);
    };

    for (size_t i = 0; i < toolbars_.size(); ++i) {
        tbToolbar* t = toolbars_[i];
        DockPlacement p;
        p.index = i;
        p.toolbar = t;

        if (BeginsRow(i)) {
            FitRow(i);
            const int previousThickness = thickness;
            thickness = RowThickness(*t, vertical);
            if (i != 0) {
                fill(p.fillsBefore, AlongAcross(along, across, areaAlong, across + previousThickness));
                across += inwardsDown ? previousThickness : -thickness;
            }
            along = 0;
        }
        if (along < t->DockPos) {
            fill(p.fillsBefore, AlongAcross(along, across, t->DockPos, across + thickness));
            along = t->DockPos;
        }

        const PaintedSize painted = sizer.PaintedSizeOf(*t);
        p.size = PaintedSize{std::max(painted.w, 0), std::max(painted.h, 0)};
        const int length = vertical ? p.size.h : p.size.w;
        p.dockRect = vertical ? Rect{across, along, Add(across, p.size.w), Add(along, p.size.h)}
                              : Rect{along, across, Add(along, p.size.w), Add(across, p.size.h)};
        t->DockRect = p.dockRect;

        if (Add(along, length) > areaAlong) {
            p.cut = true;
            p.visible = std::max(Sub(areaAlong, along), 0);
            const int v = p.visible;
            p.visibleFrame = vertical ? Rect{0, 0, p.size.w, v} : Rect{0, 0, v, p.size.h};
            const Scale px = t->Px;
            const int room = px(16);  // the chevron's strip at the cut end
            p.chevronProbe = Point{v - room, px(4)};
            p.chevronFill = vertical ? Rect{1, v - room, p.size.w - 1, v - 1} : Rect{v - room, 1, v - 1, p.size.h - 2};
            p.chevronAt = vertical ? Point{1, v - room - 1} : Point{v - room - 1, 1};
        }
        p.scratchClear = vertical ? Rect{0, 0, p.size.w + t->Px(10), p.size.h} : Rect{0, 0, p.size.w, p.size.h};
        along = Add(along, length);
        plan.toolbars.push_back(std::move(p));
    }
    fill(plan.fillsAfter, AlongAcross(along, across, areaAlong, across + thickness));
    return plan;
}

// Tells whether a cut toolbar has a command at the probe point near its visible end.
bool ChevronWanted(tbToolbar& toolbar, TextMeasurer& canvas, const DockPlacement& placement) {
    if (!placement.cut || placement.visible <= 0) return false;
    // The hit fields are saved and put back around CommandFromPoint, so that this probe does not
    // disturb the toolbar's current hit.
    const bool beyond = toolbar.HitBeyond;
    tbGroup* const group = toolbar.HitGroup;
    const int index = toolbar.HitIndex;
    Point probe = placement.chevronProbe;
    const tbCommand* command = CommandFromPoint(toolbar, canvas, probe, false);
    toolbar.HitBeyond = beyond;
    toolbar.HitGroup = group;
    toolbar.HitIndex = index;
    return command != nullptr;
}

}  // namespace kestrel
