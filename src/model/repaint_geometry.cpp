/*
 * Finds a command's rectangles by replaying the layout: rows, segments and commands are walked in
 * order, widths and heights are added up from a scaled starting point, and a rectangle is recorded
 * wherever the wanted command comes up. A wrong step in x or y therefore shifts what follows it.
 */
#include "model/repaint_geometry.h"

#include "model/layout_engine.h"

namespace kestrel {

int CaptionHeight(const tbToolbar& toolbar) {
    const Scale px = toolbar.Px;
    if (toolbar.Customising) return px(19);
    switch (toolbar.CaptionStyle) {
        case 0: return px(4);
        case 1: return px(10);
        default: return px(19);
    }
}

std::vector<Rect> CommandRects(const tbToolbar& t, const tbCommand* command, TextMeasurer& canvas) {
    std::vector<Rect> rects;
    const tbLayout* layout = t.Docked ? (t.Layouts && t.Layouts->Count() ? &(*t.Layouts)[0] : nullptr) : t.Layout;
    if (!layout) return rects;
    const Scale px = t.Px;
    const int x0 = px(t.Docked ? 15 : (t.Menu ? 3 : 6));
    int y = t.Docked ? px(1) : CaptionHeight(t) + (t.Menu ? 0 : px(2));
    for (const tbLayoutRow& row : layout->Rows()) {
        int x = x0;
        for (size_t s = 0; s < row.Segs.size(); ++s) {
            const tbGroupSeg& seg = row.Segs[s];
            for (int i = seg.Start; i <= seg.End; ++i) {
                const tbCommand* c = (*seg.Group)[static_cast<size_t>(i)];
                // Edit commands take no room on a vertical docked bar, so x must not advance for
                // them.
                if (t.Docked && t.Vertical && c->Edit) continue;
                // The gap between groups: none before a segment that opens the row, and none where
                // a group continues from its middle (Start above 0).
                if (i == 0 && seg.Start == 0 && s != 0) x += px(6);
                const int w = c->Width(canvas, t.Menu, t.Docked);
                if (c == command) {
                    Rect r{x, y, x + w + 1, y + row.Height + 1};
                    if (t.Docked) {
                        // x runs along the bar, which is down the screen here: x = 20, y = 1
                        // becomes left 1, top 20.
                        if (t.Vertical) r = Rect{y, x, y + row.Height, x + w + 1};
                        r = r.Offset(t.DockRect.left, t.DockRect.top);
                    }
                    rects.push_back(r);
                }
                x += w;
            }
        }
        y += row.Height;
    }
    return rects;
}

}  // namespace kestrel
