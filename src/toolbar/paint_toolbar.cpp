#include "toolbar/paint_toolbar.h"

#include <cstdlib>
#include <vector>

#include "toolbar/toolbar_holder.h"
#include "model/layout_engine.h"
#include "platform/gdi.h"
#include "toolbar/command_face.h"
#include "toolbar/painting.h"

namespace kestrel {
namespace {

// Allows one pixel of slack either way: a recorded 17 matches a cell at 16, 17 or 18, but not 19.
bool Near(int a, int b) { return std::abs(a - b) <= 1; }


void FillLine(HDC dc, int left, int top, int right, int bottom, HBRUSH brush) {
    if (!dc) return;
    RECT r{left, top, right, bottom};
    FillRect(dc, &r, brush);
}

bool Meets(const RECT& a, const RECT& b) {
    RECT out;
    return IntersectRect(&out, &a, &b) != FALSE;
}

}  // namespace

DrawState CommandState(const tbToolbar& toolbar, const tbCommand& command, int x, int y, int s,
                       const ToolbarHolder* /*area*/, Point pointer, bool subPopupOpen, TextMeasurer& canvas) {
    DrawState state = 0;
    if (toolbar.EditCommand) {
        if (toolbar.EditCommand == &command && Near(x, toolbar.EditPoint.x) && Near(y, toolbar.EditPoint.y)) state |= dsHot;
    } else if (toolbar.PressedCommand) {
        const Point& p = toolbar.PressedPoint;
        const bool atCell = toolbar.PressedCommand == &command &&
                            (toolbar.Vertical ? (y == p.x && x == p.y - 1) : (x == p.x && y == p.y));
        if (atCell) {
            state |= dsHot;
            const int w = toolbar.PressedCommand->Width(canvas, toolbar.Menu, toolbar.Docked);
            const bool inside = toolbar.Vertical
                                    ? (x <= pointer.x && pointer.x < x + s && y <= pointer.y && pointer.y < y + w)
                                    : (x <= pointer.x && pointer.x < x + w && y <= pointer.y && pointer.y < y + s);
            if (inside) state |= dsDown;
        }
    } else if (toolbar.HotCommand && toolbar.HotCommand->Enabled && toolbar.HotCommand == &command) {
        const Point& p = toolbar.HitPoint;
        const bool hot = toolbar.Vertical ? (Near(y, p.x) && Near(x, p.y)) : (Near(x, p.x) && Near(y, p.y));
        if (hot) {
            state |= dsHot;
            if (subPopupOpen && !command.SubToolbar.empty() && !IsPopupMenu(toolbar)) state |= dsDown;
        }
    }
    if (!command.Edit && command.Down) state |= dsDown;
    if (!command.Enabled) {
        state |= dsDisabled;
        state &= ~dsHot;
    }
    return state;
}

void PaintToolbar(tbToolbar& toolbar, HDC dc, const RECT& region, const RECT& origin, int s, const ToolbarHolder* area,
                  TextMeasurer& canvas, const ToolbarPaintState& paintState, int& width, int& height) {
    if (!toolbar.Layout) return;
    const DrawingObjects& d = Drawing();
    HBRUSH shadow = d.ShadowBrush ? d.ShadowBrush : GetSysColorBrush(COLOR_BTNSHADOW);
    HBRUSH highlight = d.ButtonHighlightBrush ? d.ButtonHighlightBrush : GetSysColorBrush(COLOR_BTNHIGHLIGHT);
    const bool docked = toolbar.Docked;
    const bool vertical = toolbar.Vertical;
    const bool menuLike = toolbar.Menu || toolbar.MainMenu;
    // Lengths are given at 96 DPI; the one pixel past the row's start is where hit points land.
    const Scale px = toolbar.Px;
    canvas.SetLengths(px);
    const int line1 = px(1);  // a line's width
    const int lineEnd = px(999);
    int x = docked ? origin.left : origin.left + 1;
    int y = docked ? origin.top + px(1) + 1 : origin.top + 1;
    // Without a device context the walk only measures.
    if (dc) SetBkColor(dc, GetSysColor(COLOR_BTNFACE));

    RECT paintRegion = region;
    // Separator lines are drawn only where they meet the region, like the commands.
    const auto line = [&](int left, int top, int right, int bottom, HBRUSH brush) {
        if (Meets(RECT{left, top, right, bottom}, paintRegion)) FillLine(dc, left, top, right, bottom, brush);
    };
    if (docked) {
        // The grip: two raised bars.
        if (vertical) {
            if (dc) DrawFrame(dc, RECT{px(3), px(3), px(2) + s, px(6)}, 1, false);
            if (dc) DrawFrame(dc, RECT{px(3), px(6), px(2) + s, px(9)}, 1, false);
            y = px(15) + 1;
        } else {
            if (dc) DrawFrame(dc, RECT{px(3), px(3), px(6), px(2) + s}, 1, false);
            if (dc) DrawFrame(dc, RECT{px(6), px(3), px(9), px(2) + s}, 1, false);
            x = px(15) + 1;
        }
        OffsetRect(&paintRegion, -toolbar.DockRect.left, -toolbar.DockRect.top);
    }

    const std::vector<tbLayoutRow>& rows = toolbar.Layout->Rows();
    for (size_t r = 0; r < rows.size(); ++r) {
        const tbLayoutRow& row = rows[r];
        if (!docked) x = origin.left + 1;
        for (size_t g = 0; g < row.Segs.size(); ++g) {
            const tbGroupSeg& seg = row.Segs[g];
            for (int k = seg.Start; k <= seg.End; ++k) {
                const tbCommand* command = (*seg.Group)[static_cast<size_t>(k)];
                if (vertical) {
                    x = origin.left + 1;
                    if (command->Edit) continue;
                }
                const bool opensGroup = k == 0 && seg.Start == 0;
                if (opensGroup && (g != 0 || (docked && !vertical && x > origin.left + s) || (vertical && y > s))) {
                    const int at = px(2);
                    if (vertical) {
                        line(0, y + at, lineEnd, y + at + line1, shadow);
                        line(0, y + at + line1, lineEnd, y + at + 2 * line1, highlight);
                        y += px(6);
                    } else {
                        line(x + at, y, x + at + line1, y + s, shadow);
                        line(x + at + line1, y, x + at + 2 * line1, y + s, highlight);
                        x += px(6);
                    }
                }
                const int w = command->Width(canvas, toolbar.Menu, toolbar.Docked);
                const int depth = px(28);
                RECT cell = vertical ? RECT{x, y, x + depth, y + w} : RECT{x, y, x + w, y + depth};
                if (menuLike) (vertical ? cell.right : cell.bottom) -= px(5);
                if (IsPopupMenu(toolbar)) cell.right = origin.right;
                if (dc && Meets(cell, paintRegion)) {
                    DrawState state = CommandState(toolbar, *command, x, y, s, area, paintState.Pointer,
                                                   paintState.SubPopupOpen, canvas);
                    if (paintState.HidePrefixes) state |= dsNoPrefix;
                    DrawCommand(toolbar, dc, *command, cell, state, s);
                }
                if (vertical)
                    y = cell.top + w;
                else
                    x = cell.left + w;
            }
        }
        if (docked) continue;
        y += px(menuLike ? 19 : 24);
        const bool endsGroup =
            !row.Segs.empty() && row.Segs.back().End + 1 >= static_cast<int>(row.Segs.back().Group->Count());
        if (toolbar.Menu && !endsGroup) continue;
        if (r + 1 < rows.size()) {
            if (toolbar.Menu) {
                const int at = px(4);
                line(0, y + at, lineEnd, y + at + line1, shadow);
                line(0, y + at + line1, lineEnd, y + at + 2 * line1, highlight);
                y += px(6);
            } else if (endsGroup) {
                line(0, y, lineEnd, y + line1, shadow);
                line(0, y + line1, lineEnd, y + 2 * line1, highlight);
            }
        }
        y += px(4);
    }

    if (docked) {
        Rect rect;
        if (vertical) {
            rect = Rect{0, 0, px(menuLike ? 24 : 27), y + px(6)};
            if (toolbar.MainMenu && area) rect.bottom = area->Height();
        } else {
            rect = Rect{0, 0, x + px(3), px(menuLike ? 23 : 26)};
            if (toolbar.MainMenu && area) rect.right = area->Width();
        }
        toolbar.DockRect = rect;
        if (dc)
            DrawFrame(dc, RECT{rect.left, rect.top, rect.right, rect.bottom},
                      paintState.Flashing || toolbar.Customising ? 4 : 1, false);
    }
    if (vertical) {
        width = px(menuLike ? 24 : 27);
        height = docked && toolbar.MainMenu ? toolbar.DockRect.bottom : y + px(6);
    } else {
        width = docked && toolbar.MainMenu ? toolbar.DockRect.right : x + px(3);
        height = px(menuLike ? 23 : 26);
    }
}

}  // namespace kestrel
