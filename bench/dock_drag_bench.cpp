// The cost of one drag move over a dock area: a docked toolbar held by the pointer moves along its
// row in an area of 12 toolbars in 4 rows (the row it lies in is found, it is moved and the rows
// are renumbered, the area repaints), as a ratio to a bare repaint of a plain window of the
// area's size measured in the same run. Goal: at most 3x.
//
//   dock_drag_bench [--quick]     --quick: fewer moves; fails only when the arrangement is wrong
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bare_repaint.h"
#include "bench_host.h"
#include "dock/dock_area.h"
#include "manager/toolbar_manager.h"
#include "platform/application.h"
#include "platform/form.h"
#include "toolbar/toolbar_window.h"

using namespace kestrel;

namespace {

// A host form with a top dock area and a manager of 12 toolbars of 6 commands each.
class Host : public platform::Form {
public:
    Host() : Form(nullptr) {
        Border = platform::BorderStyle::None;
        SetBounds(0, 0, 1000, 400);
        area = &Create<TToolbarDockArea>(this, TTBDAAlign::daTop, 10);
        Handle();
        tbm = &Create<TToolbarManager>();
        tbCategory& category = tbm->Categories.Add("Bench");
        const TBm picture = TBm::FromPixels(32, 16, std::vector<Rgb>(32 * 16, 0x808080));
        for (int t = 0; t < 12; ++t) {
            auto toolbar = std::make_unique<tbToolbar>();
            toolbar->Name = "Bar " + std::to_string(t);
            toolbar->Groups = std::make_unique<tbGroups>();
            for (int i = 0; i < 6; ++i) {
                if (i % 3 == 0) toolbar->Groups->push_back(std::make_unique<tbGroup>());
                tbCommand& c = category.Add();
                c.Command = "Cmd" + std::to_string(t) + "_" + std::to_string(i);
                c.Caption = "Cmd &" + std::to_string(i);
                c.ShowCaption = i == 0;
                c.bmap = picture;
                toolbar->Groups->back()->Items.push_back(&c);
            }
            tbm->Toolbars.Add(std::move(toolbar));
        }
        tbm->CreateToolbarWindows();
        Show();
    }

    TToolbarDockArea* area = nullptr;
    TToolbarManager* tbm = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
    const int result = bench::Run(argc, argv, [](bool quick) {
        int status = 0;
        Host host;
        TToolbarDockArea& area = *host.area;
        std::vector<tbToolbar*> bars;
        for (const auto& t : host.tbm->Toolbars.Items) {
            host.tbm->DockToolbar(t->Name, &area);
            bars.push_back(t.get());
        }
        // Three to a row: each joins the row of the one before it, in its middle band.
        for (size_t i = 0; i < bars.size(); ++i) {
            if (i % 3 == 0) continue;
            area.PaintNow();
            const Rect before = bars[i - 1]->DockRect;
            area.MoveToolbar(bars[i], Point{before.right + 4, before.top + 18});
        }
        area.PaintNow();
        if (area.Height() != 4 * 26 || bars[5]->DockRow != 1) {
            std::printf("FAILED: expected 12 toolbars in 4 rows, the area is %d high\n", area.Height());
            return 1;
        }

        // The held toolbar moves to and fro along its row.
        tbToolbar& held = *bars[5];
        held.Moving = true;
        const int moves = quick ? 200 : 2000;
        const Rect start = held.DockRect;
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < moves; ++i)
            area.MoveToolbar(&held, Point{start.left + (i % 2) * 3, start.top + 18});
        GdiFlush();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / moves;
        held.Moving = false;
        if (held.DockRow != 1 || area.Height() != 4 * 26) {
            std::printf("FAILED: the held toolbar left its row\n");
            status = 1;
        }
        const double bare = bench::BareRepaintMs(area.Width(), area.Height(), host.Handle(), nullptr, quick ? 200 : 2000);
        std::printf("drag move over a dock area of 12 toolbars in 4 rows (%dx%d): %.4f ms\n", area.Width(),
                    area.Height(), ms);
        std::printf("  baseline: a bare repaint of a plain window of that size: %.4f ms\n", bare);
        std::printf("  ratio: %.2fx the bare repaint (goal at most 3x)\n", ms / bare);
        return status;
    });
    return result;
}
