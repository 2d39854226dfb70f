// The cost of hot tracking: one pointer move over a 30-command floating toolbar, with the repaint
// it causes, against the 16.7 ms of one frame at 60 Hz and against a bare repaint of a plain
// window measured in the same run (goal: at most 1.5x); and the GDI and USER handles the program
// holds before and after many hover / press / popup cycles, which must not grow.
//
//   hot_tracking_bench [--quick]     --quick: fewer moves and 1,000 cycles instead of 10,000
//
// The handle counts come from walking the handle tables (the system's per-process counters are
// not kept by every platform this runs on): every GDI handle index the object-type query accepts,
// and every window of this process.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bare_repaint.h"
#include "bench_host.h"
#include "framework/framework.h"
#include "manager/toolbar_manager.h"
#include "model/repaint_geometry.h"
#include "model/win/gdi_canvas.h"
#include "platform/application.h"
#include "platform/form.h"
#include "platform/gdi.h"
#include "toolbar/command_face.h"
#include "toolbar/painting.h"
#include "toolbar/toolbar_window.h"

using namespace kestrel;

namespace {

int GdiHandles() {
    int n = 0;
    for (ULONG_PTR h = 1; h < 0x10000; ++h)
        if (GetObjectType(reinterpret_cast<HGDIOBJ>(h)) != 0) ++n;
    return n;
}

int UserHandles() {
    int n = 0;
    const DWORD me = GetCurrentProcessId();
    for (ULONG_PTR h = 1; h < 0x10000; ++h) {
        HWND w = reinterpret_cast<HWND>(h);
        DWORD process = 0;
        if (IsWindow(w) && GetWindowThreadProcessId(w, &process) && process == me) ++n;
    }
    return n;
}

// A host form whose manager holds a 30-command toolbar and a small menu.
class Host : public platform::Form {
public:
    Host() : Form(nullptr) {
        Border = platform::BorderStyle::None;
        SetBounds(0, 600, 300, 100);
        Handle();
        tbm = &Create<TToolbarManager>();
        tbCategory& category = tbm->Categories.Add("Bench");
        auto toolbar = bench::BenchToolbar(category, 30, 5);
        auto menu = std::make_unique<tbToolbar>();
        menu->Name = "Bench Menu";
        menu->Menu = true;
        menu->CaptionStyle = 0;
        menu->Left = 400;
        menu->Top = 20;
        menu->Groups = std::make_unique<tbGroups>();
        menu->Groups->push_back(std::make_unique<tbGroup>());
        for (int i = 0; i < 6; ++i) {
            tbCommand& c = category.Add();
            c.Command = "Item" + std::to_string(i);
            c.Caption = "Menu item &" + std::to_string(i);
            c.Shortcut = static_cast<uint16_t>('A' + i) | 0x4000;
            menu->Groups->back()->Items.push_back(&c);
        }
        tbm->Toolbars.Add(std::move(toolbar));
        tbm->Toolbars.Add(std::move(menu));
        tbm->OnCommandSelected = [this](void*, const std::string&, const std::string&, const std::string&, bool) {
            ++fired;
        };
        tbm->CreateToolbarWindows();
        Show();
    }

    TfrmTB& Window(const std::string& name) { return *dynamic_cast<TfrmTB*>(tbm->Toolbars.Find(name)->Window); }

    TToolbarManager* tbm = nullptr;
    long fired = 0;
};

// Client points at the middle of every command of the toolbar.
std::vector<POINT> CommandCentres(TfrmTB& window) {
    tbToolbar& toolbar = *window.Toolbar();
    GdiTextMeasurer canvas(window.CanvasDC());
    std::vector<POINT> points;
    for (const auto& group : *toolbar.Groups)
        for (tbCommand* c : group->Items)
            for (const Rect& r : CommandRects(toolbar, c, canvas))
                points.push_back(POINT{(r.left + r.right) / 2, r.top + 10});
    return points;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

LPARAM At(POINT p) { return MAKELPARAM(p.x, p.y); }

void Pump() { platform::Application::Instance().ProcessMessages(); }

// One hover, one click on a button, one menu popped up and closed.
void Cycle(Host& host, TfrmTB& bar, const std::vector<POINT>& centres, int i) {
    const POINT p = centres[static_cast<size_t>(i) % centres.size()];
    POINT screen = p;
    ClientToScreen(bar.Handle(), &screen);
    SetCursorPos(screen.x, screen.y);
    SendMessageA(bar.Handle(), WM_MOUSEMOVE, 0, At(p));
    SendMessageA(bar.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, At(p));
    SendMessageA(bar.Handle(), WM_LBUTTONUP, 0, At(p));
    TfrmTB* menu = host.tbm->PopupToolbarAt("Bench Menu", 400, 200, 0, nullptr);
    if (menu) {
        SendMessageA(menu->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(20, 10 + (i % 6) * 19));
        menu->Hide();
    }
    Pump();
}

}  // namespace

int main(int argc, char** argv) {
    const int result = bench::Run(argc, argv, [](bool quick) {
        int status = 0;
        Host host;
        TfrmTB& bar = host.Window("Bench");
        // Two rows, so that the whole toolbar is on the screen.
        int width = 700;
        int height = bar.Height();
        bar.FitSize(0, 0, width, height);
        bar.ApplyBounds(20, 20, width, height);
        const std::vector<POINT> centres = CommandCentres(bar);
        if (centres.size() != 30) {
            std::printf("expected 30 command cells, found %zu\n", centres.size());
            return 1;
        }
        Pump();

        // Hot tracking: alternate over neighbouring commands so that every move changes the hot
        // command and repaints two cells. Against it, what the platform itself costs for one
        // visible repaint: a plain window that only begins and ends its paint (a move that
        // changes the hot command cannot cost less). The cost of a trip to the window server
        // changes by up to ten times from moment to moment here (with the cores the two processes
        // happen to run on), within a few milliseconds at times: so the two are measured in pairs
        // of short runs, one right after the other and in either order by turns, and the ratio is
        // the median of the pairs' ratios. The times shown are the medians of the runs.
        const int pairs = quick ? 60 : 400;
        const int moves = 10;
        POINT first = centres[10];
        ClientToScreen(bar.Handle(), &first);
        SetCursorPos(first.x, first.y);
        const RECT twoCells{0, 0, 44, 22};
        std::vector<double> moveMs, bareMs, ratios;
        {
            bench::BareWindow bare(200, 40, nullptr);
            const auto move = [&] {
                const auto start = std::chrono::steady_clock::now();
                for (int i = 0; i < moves; ++i) SendMessageA(bar.Handle(), WM_MOUSEMOVE, 0, At(centres[10 + i % 2]));
                GdiFlush();
                return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
                       moves;
            };
            for (int p = 0; p < pairs; ++p) {
                double m = 0, f = 0;
                if (p % 2 == 0) {
                    m = move();
                    f = bare.RepaintMs(&twoCells, moves);
                } else {
                    f = bare.RepaintMs(&twoCells, moves);
                    m = move();
                }
                moveMs.push_back(m);
                bareMs.push_back(f);
                ratios.push_back(m / f);
            }
        }
        const double ms = Median(moveMs);
        const double floor = Median(bareMs);
        const bool tracked = bar.Toolbar()->HotCommand != nullptr;
        std::printf("hot-tracking move with repaint, 30 commands: %.4f ms; %.1fx under a 16.7 ms frame (goal 80x)\n", ms,
                    16.7 / ms);
        if (!tracked) {
            std::printf("FAILED: the moves made no command hot\n");
            status = 1;
        }
        std::printf("  baseline: a bare repaint of a plain window costs %.4f ms here (%.1fx under the frame)\n", floor,
                    16.7 / floor);
        std::sort(ratios.begin(), ratios.end());
        std::printf("  ratio: the move with its repaint is %.2fx the bare repaint (goal at most 1.5x); "
                    "quartiles of the %d pairs %.2fx, %.2fx\n",
                    Median(ratios), pairs, ratios[ratios.size() / 4], ratios[ratios.size() * 3 / 4]);
        // Our own drawing work for one move: the two cells it repaints, drawn into memory.
        {
            platform::MemoryDC memory(nullptr);
            void* bits = nullptr;
            platform::Bitmap picture = platform::CreateDib32(memory.get(), bar.Width(), bar.Height(), &bits);
            platform::SelectGuard select(memory.get(), picture.get());
            tbToolbar& toolbar = *bar.Toolbar();
            tbCommand& a = *(*toolbar.Groups)[2]->Items[0];
            tbCommand& b = *(*toolbar.Groups)[2]->Items[1];
            const int n = quick ? 500 : 5000;
            const auto t0 = std::chrono::steady_clock::now();
            for (int i = 0; i < n; ++i) {
                DrawCommand(toolbar, memory.get(), a, RECT{0, 0, 22, 28}, i % 2 ? dsHot : 0, 22);
                DrawCommand(toolbar, memory.get(), b, RECT{22, 0, 44, 28}, i % 2 ? 0 : dsHot, 22);
            }
            GdiFlush();
            const double draw =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / n;
            std::printf("  drawing alone (the two cells of a move, into memory): %.4f ms (%.1fx under the frame)\n",
                        draw, 16.7 / draw);
        }

        // Handles: a warm-up makes everything that is made once (hint window, buffers), then the
        // counts before and after the cycles must agree.
        for (int i = 0; i < 100; ++i) Cycle(host, bar, centres, i);
        const int gdiBefore = GdiHandles();
        const int userBefore = UserHandles();
        const long firedBefore = host.fired;
        const int cycles = quick ? 1000 : 10000;
        for (int i = 0; i < cycles; ++i) Cycle(host, bar, centres, i);
        const int gdiAfter = GdiHandles();
        const int userAfter = UserHandles();
        std::printf("%d hover / press / popup cycles: GDI handles %d -> %d, USER handles %d -> %d, commands fired %ld\n",
                    cycles, gdiBefore, gdiAfter, userBefore, userAfter, host.fired - firedBefore);
        if (host.fired - firedBefore != cycles) {
            std::printf("FAILED: every click should fire its command once\n");
            status = 1;
        }
        if (gdiAfter > gdiBefore || userAfter > userBefore) {
            std::printf("FAILED: handles grew\n");
            status = 1;
        }
        return status;
    });
    return result;
}
