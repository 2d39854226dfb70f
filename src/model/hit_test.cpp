/*
 * Finds a command by walking the toolbar's layout as it is drawn: first down the rows by their
 * heights, then along the found row by separators and command widths. A hit moves the caller's
 * point to the command's own hit point and records its group and index in the toolbar. HitBeyond
 * is reset at every call, while HitGroup and HitIndex keep their old values when no command is
 * returned.
 */
#include "model/hit_test.h"

#include "model/layout_engine.h"
#include "model/repaint_geometry.h"

namespace kestrel {

tbCommand* CommandFromPoint(tbToolbar& toolbar, TextMeasurer& canvas, Point& point, bool acceptNearest) {
    toolbar.HitBeyond = false;
    const tbLayout* layout = toolbar.Docked ? (toolbar.Layouts && toolbar.Layouts->Count() > 0 ? &(*toolbar.Layouts)[0]
                                                                                                 : nullptr)
                                            : toolbar.Layout;
    if (!layout) return nullptr;
    const Scale px = toolbar.Px;
    // Taking one off matches the hit point, which lies one pixel below the row's top. A docked
    // toolbar with px(1) equal to 1 has its first row at point.y 2, the very value a hit there
    // returns.
    const int y = point.y - 1;
    int rowTop = toolbar.Docked ? px(1) : CaptionHeight(toolbar) + (toolbar.Menu ? 0 : px(2));
    if (y < rowTop) return nullptr;

    const tbLayoutRow* row = nullptr;
    for (const tbLayoutRow& r : layout->Rows()) {
        if (rowTop + r.Height > y) {
            row = &r;
            break;
        }
        rowTop += r.Height;
    }
    if (!row) {
        // Below the last row there is no command even with acceptNearest, yet the flag is set.
        toolbar.HitBeyond = true;
        return nullptr;
    }
    const int buttonDepth = px(toolbar.Menu || toolbar.MainMenu ? 19 : 24);
    // At a depth of 24 the offsets 0 to 24 below the row's top belong to the buttons, and from 25
    // on the point is in the gap.
    if (y - rowTop > buttonDepth) {
        if (!acceptNearest) return nullptr;
        toolbar.HitBeyond = true;
    }

    const int rowLeft = px(toolbar.Docked ? 15 : toolbar.Menu ? 3 : 6);
    if (point.x < rowLeft) return nullptr;

    // The last command counted so far, for acceptNearest.
    tbCommand* last = nullptr;
    int lastLeft = 0;
    tbGroup* lastGroup = nullptr;
    int lastIndex = 0;
    auto nearest = [&](bool beyond) -> tbCommand* {
        if (!last) return nullptr;
        point = Point{lastLeft + 1, rowTop + 1};
        toolbar.HitGroup = lastGroup;
        toolbar.HitIndex = lastIndex;
        if (beyond) toolbar.HitBeyond = true;
        return last;
    };

    int x = rowLeft;
    for (size_t s = 0; s < row->Segs.size(); ++s) {
        const tbGroupSeg& seg = row->Segs[s];
        if (!seg.Group) continue;
        for (int k = seg.Start; k <= seg.End && k < static_cast<int>(seg.Group->Count()); ++k) {
            tbCommand* command = (*seg.Group)[static_cast<size_t>(k)];
            if (!command) continue;
            if (toolbar.Vertical && command->Edit) continue;
            // Only a group that starts in this row behind another segment has a separator before
            // it. A group continued from the row above has a Start over 0 and gets none.
            if (k == 0 && seg.Start == 0 && s != 0) {
                if (point.x < x + px(6)) {
                    if (!acceptNearest) return nullptr;
                    if (!last) return nullptr;
                    // The separator belongs to the command before it.
                    point = Point{lastLeft + (toolbar.Docked ? 0 : 1), rowTop + 1};
                    toolbar.HitGroup = lastGroup;
                    toolbar.HitIndex = lastIndex;
                    toolbar.HitBeyond = true;
                    return last;
                }
                x += px(6);
            }
            const int w = command->Width(canvas, toolbar.Menu, toolbar.Docked);
            // Points left of x were dealt with before, so this one test is enough: with x 15 and
            // width 23 the points 15 to 37 hit, and the returned x is 16.
            if (x + w > point.x) {
                point = Point{x + 1, rowTop + 1};
                toolbar.HitGroup = seg.Group;
                toolbar.HitIndex = k;
                return command;
            }
            last = command;
            lastLeft = x;
            lastGroup = seg.Group;
            lastIndex = k;
            x += w;
        }
    }
    if (!acceptNearest) return nullptr;
    // Past the row's end a floating menu does not set HitBeyond here, but keeps it if the gap
    // check above has set it.
    return nearest(!(toolbar.Menu && !toolbar.Docked));
}

}  // namespace kestrel
