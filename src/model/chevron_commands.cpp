#include "model/chevron_commands.h"

#include "model/dock_rows.h"
#include "model/layout_engine.h"

namespace kestrel {

std::vector<CutGroup> CommandsPastTheCut(const tbToolbar& t, TextMeasurer& canvas, int limit) {
    std::vector<CutGroup> cut;
    if (!t.Layout) return cut;
    const int s = DockedButtonSize(t);
    int along = 16;  // past the grip
    for (const tbLayoutRow& row : t.Layout->Rows()) {
        for (size_t g = 0; g < row.Segs.size(); ++g) {
            const tbGroupSeg& seg = row.Segs[g];
            for (int k = seg.Start; k <= seg.End; ++k) {
                tbCommand* c = (*seg.Group)[static_cast<size_t>(k)];
                if (t.Vertical && c->Edit) continue;
                // A group opens with a separator slot, except right after the grip.
                if (k == 0 && seg.Start == 0 && (g != 0 || along > s)) along += 6;
                const int w = c->Width(canvas, t.Menu, true);
                if (along + w > limit) {
                    if (cut.empty() || cut.back().group != seg.Group) cut.push_back(CutGroup{seg.Group, {}});
                    cut.back().commands.push_back(c);
                }
                along += w;
            }
        }
    }
    return cut;
}

}  // namespace kestrel
