// The cost of one drag-over move of a command across a toolbar of 30 commands while customising:
// the toolbar's answer to the drag (its hit test of the point) and the insertion caret placed
// where the command would land, as a ratio to the 16.7 ms of one frame at 60 Hz; a bare repaint
// of a window of the toolbar's size, measured in the same run, is printed beside it. Goal: at
// least 100x under the frame.
//
//   command_drag_bench [--quick]     --quick: fewer moves; fails only when the caret is misplaced
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bare_repaint.h"
#include "bench_host.h"
#include "manager/toolbar_manager.h"
#include "model/repaint_geometry.h"
#include "model/win/gdi_canvas.h"
#include "platform/form.h"
#include "platform/list_box.h"
#include "toolbar/command_drop.h"
#include "toolbar/toolbar_window.h"

using namespace kestrel;

namespace {

// A host form with a command list (the drag source) and a manager of one floating toolbar of 30
// commands in 6 groups, pictures and some captions shown.
class Host : public platform::Form {
public:
    Host() : Form(nullptr) {
        Border = platform::BorderStyle::None;
        SetBounds(0, 0, 300, 200);
        list = &Create<platform::ListBox>(this);
        list->Tag = kCommandListTag;
        Handle();
        tbm = &Create<TToolbarManager>();
        tbCategory& category = tbm->Categories.Add("Bench");
        const TBm picture = TBm::FromPixels(32, 16, std::vector<Rgb>(32 * 16, 0x808080));
        auto toolbar = std::make_unique<tbToolbar>();
        toolbar->Name = "Thirty";
        toolbar->CaptionStyle = 2;
        toolbar->Customising = true;
        toolbar->Left = 10;
        toolbar->Top = 300;
        toolbar->Groups = std::make_unique<tbGroups>();
        for (int i = 0; i < 30; ++i) {
            if (i % 5 == 0) toolbar->Groups->push_back(std::make_unique<tbGroup>());
            tbCommand& c = category.Add();
            c.Command = "Cmd" + std::to_string(i);
            c.Caption = "Cmd &" + std::to_string(i);
            c.ShowCaption = i % 4 == 0;
            c.bmap = picture;
            toolbar->Groups->back()->Items.push_back(&c);
        }
        tbm->Toolbars.Add(std::move(toolbar));
        tbm->CreateToolbarWindows();
        Show();
    }

    platform::ListBox* list = nullptr;
    TToolbarManager* tbm = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
    const int result = bench::Run(argc, argv, [](bool quick) {
        int status = 0;
        Host host;
        tbToolbar& bar = host.tbm->Toolbars[0];
        auto& window = *dynamic_cast<TfrmTB*>(bar.Window);
        window.Show();
        // The points of the moves: across the commands' row, 3 pixels apart, from end to end.
        GdiTextMeasurer canvas(window.CanvasDC());
        const tbCommand* first = (*bar.Groups)[0]->Items[0];
        const std::vector<Rect> firstRects = CommandRects(bar, first, canvas);
        if (firstRects.empty()) {
            std::printf("FAILED: the first command is not laid out\n");
            return 1;
        }
        const int y = firstRects.front().top + 5;
        const int width = window.ClientWidth();
        std::vector<Point> points;
        for (int x = 2; x < width - 2; x += 3) points.push_back(Point{x, y});

        // Over the first command's left part, the caret stands at its left edge.
        if (!ToolbarDragOver(window, *host.list, Point{firstRects.front().left + 3, y})) {
            std::printf("FAILED: the toolbar refused the drag\n");
            status = 1;
        }
        POINT caret{};
        GetCaretPos(&caret);
        if (caret.x != firstRects.front().left || caret.y != firstRects.front().top) {
            std::printf("FAILED: caret at (%ld, %ld), expected (%d, %d)\n", caret.x, caret.y, firstRects.front().left,
                        firstRects.front().top);
            status = 1;
        }

        const int rounds = quick ? 3 : 40;
        int moves = 0;
        const auto t0 = std::chrono::steady_clock::now();
        for (int r = 0; r < rounds; ++r)
            for (const Point& p : points) {
                ToolbarDragOver(window, *host.list, p);
                ++moves;
            }
        GdiFlush();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / moves;
        KillInsertionCaret(window.Handle());
        const double bare = bench::BareRepaintMs(window.Width(), window.Height(), nullptr, nullptr, quick ? 200 : 2000);
        const double frame = 1000.0 / 60.0;
        std::printf("drag-over move across a toolbar of 30 commands (%dx%d): %.4f ms\n", window.Width(), window.Height(), ms);
        std::printf("  beside it: a bare repaint of a plain window of that size: %.4f ms\n", bare);
        std::printf("  ratio: %.0fx under a 16.7 ms frame (goal at least 100x)\n", frame / ms);
        return status;
    });
    return result;
}
