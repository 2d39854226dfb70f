// What the demo editor keeps of what it used: its GDI objects, USER objects and private memory
// before and after 10,000 open-and-close cycles of its menus and 1,000 docking moves, counted
// the same way in the same run. Each menu drops from a click on its item of the menu bar (the
// pointer's messages, as a hand makes them), is hovered, and closes on a second click; each
// docking move drags the File toolbar by its caption into the top dock area through the system's
// input queue, where it docks, then out again, where it floats. A warm-up cycle of each first
// makes what is made once (the menus' windows when they first drop, the drag's capture window).
// Goal: every count back where it started (growth 0) and no memory growth with the cycles.
//
//   resource_bench [--quick] [--menus N] [--docking N]
//       --quick: 100 menu cycles and 20 docking moves; fails when a menu or a docking move does
//       not happen, or when a GDI or USER object is left behind
#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "demo/program.h"
#include "dock/dock_area.h"
#include "model/repaint_geometry.h"
#include "model/win/gdi_canvas.h"
#include "platform/application.h"
#include "toolbar/toolbar_window.h"

using namespace kestrel;

namespace {

// ---- Counting ----

// The objects of this process, as the system counts them (GetGuiResources) or, where it does not
// (Wine answers 0), as they are found: every handle value the system takes for a GDI object, a
// window of this process, a menu or a cursor or icon. Handles are looked up by their index alone,
// which both systems accept.
struct Objects {
    long gdi = 0, user = 0;
    long bitmaps = 0, dcs = 0, fonts = 0, brushes = 0, pens = 0, regions = 0;  // when found
    long windows = 0, menus = 0, cursors = 0;                                  // when found
    bool found = false;  // counted by looking, not by the system
};

Objects CountObjects() {
    Objects o;
    o.gdi = static_cast<long>(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS));
    o.user = static_cast<long>(GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS));
    if (o.gdi > 0 && o.user > 0) return o;
    o.found = true;
    o.gdi = o.user = 0;
    const DWORD self = GetCurrentProcessId();
    for (ULONG_PTR index = 1; index < 0x10000; ++index) {
        switch (GetObjectType(reinterpret_cast<HGDIOBJ>(index))) {
            case 0: break;
            case OBJ_BITMAP: ++o.bitmaps; ++o.gdi; break;
            case OBJ_DC: case OBJ_MEMDC: case OBJ_METADC: case OBJ_ENHMETADC: ++o.dcs; ++o.gdi; break;
            case OBJ_FONT: ++o.fonts; ++o.gdi; break;
            case OBJ_BRUSH: ++o.brushes; ++o.gdi; break;
            case OBJ_PEN: case OBJ_EXTPEN: ++o.pens; ++o.gdi; break;
            case OBJ_REGION: ++o.regions; ++o.gdi; break;
            default: ++o.gdi; break;
        }
        const auto window = reinterpret_cast<HWND>(index);
        DWORD process = 0;
        if (IsWindow(window)) {
            if (GetWindowThreadProcessId(window, &process) && process == self) ++o.windows;
            continue;
        }
        if (IsMenu(reinterpret_cast<HMENU>(index))) {
            ++o.menus;
            continue;
        }
        ICONINFO icon{};
        if (GetIconInfo(reinterpret_cast<HICON>(index), &icon)) {
            ++o.cursors;
            if (icon.hbmMask) DeleteObject(icon.hbmMask);
            if (icon.hbmColor) DeleteObject(icon.hbmColor);
        }
    }
    o.user = o.windows + o.menus + o.cursors;
    return o;
}

// Committed private memory of this process in KB (under Wine: its anonymous resident pages).
double PrivateKB() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return static_cast<double>(counters.PagefileUsage) / 1024.0;
}

struct Snapshot {
    Objects objects;
    double memory = 0;
};

Snapshot Take() {
    Snapshot s;
    s.objects = CountObjects();
    s.memory = PrivateKB();
    return s;
}

// ---- Input ----

// Dispatches what is waiting, timers due included, a few times over.
void Settle() {
    auto& app = platform::Application::Instance();
    for (int i = 0; i < 3; ++i) {
        app.ProcessMessages();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 2, QS_ALLINPUT);
    }
    app.ProcessMessages();
}

template <typename Predicate>
bool PumpUntil(Predicate done, DWORD timeoutMs) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    while (!done()) {
        if (GetTickCount64() > deadline) return false;
        platform::Application::Instance().ProcessMessages();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 2, QS_ALLINPUT);
    }
    return true;
}

LPARAM At(POINT p) { return MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)); }

// A click of a hand on a window's client point: the pointer put there, then its move, press and
// release messages.
void Click(TfrmTB& w, POINT client) {
    POINT screen = client;
    ClientToScreen(w.Handle(), &screen);
    SetCursorPos(screen.x, screen.y);
    Settle();
    SendMessageA(w.Handle(), WM_MOUSEMOVE, 0, At(client));
    SendMessageA(w.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, At(client));
    SendMessageA(w.Handle(), WM_LBUTTONUP, 0, At(client));
}

// The middle of a command's cell on a floating toolbar or menu, client coordinates.
bool Centre(TfrmTB& w, const std::string& caption, POINT& centre) {
    for (const auto& g : *w.Toolbar()->Groups)
        for (tbCommand* c : g->Items) {
            if (!c || c->Caption != caption) continue;
            GdiTextMeasurer canvas(w.CanvasDC());
            const std::vector<Rect> rects = CommandRects(*w.Toolbar(), c, canvas);
            if (rects.empty()) return false;
            centre = POINT{(rects[0].left + rects[0].right) / 2, rects[0].top + 10};
            return true;
        }
    return false;
}

// A pointer move or button through the system's input queue (`flags` MOUSEEVENTF_ values).
void SendMouse(DWORD flags, POINT screen = POINT{0, 0}) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    if (flags & MOUSEEVENTF_MOVE) {
        input.mi.dwFlags |= MOUSEEVENTF_ABSOLUTE;
        input.mi.dx = static_cast<LONG>(screen.x * 65536LL / GetSystemMetrics(SM_CXSCREEN)) + 1;
        input.mi.dy = static_cast<LONG>(screen.y * 65536LL / GetSystemMetrics(SM_CYSCREEN)) + 1;
    }
    SendInput(1, &input, sizeof input);
    Settle();
}

void Glide(POINT from, POINT to, int steps) {
    for (int i = 1; i <= steps; ++i)
        SendMouse(MOUSEEVENTF_MOVE, POINT{from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
}

// ---- The cycles ----

struct MenuItem {
    const char* item;  // on the menu bar
    const char* menu;  // the toolbar it drops
    const char* first; // an item of the menu that is hovered
};
const MenuItem kMenus[] = {{"&File", "File Menu", "&Open..."},
                           {"&Edit", "Edit Menu", "&Copy"},
                           {"&Options", "View Menu", "Word wrap"},
                           {"&Test", "Test Menu", "Test &2"},
                           {"&Help", "Help Menu", "&About..."}};

TfrmTB* WindowNamed(TToolbarManager& tbm, const std::string& name) {
    tbToolbar* t = tbm.Toolbars.Find(name);
    return t ? WindowOf(*t) : nullptr;
}

// Drops the menu of `item` from the bar, hovers an item of it and closes it with a second click;
// an error, or nothing.
std::string MenuCycle(TToolbarManager& tbm, const MenuItem& item) {
    TfrmTB* bar = WindowNamed(tbm, "Menu Bar");
    POINT onBar{};
    if (!bar || !Centre(*bar, item.item, onBar)) return std::string("no item ") + item.item + " on the menu bar";
    Click(*bar, onBar);
    TfrmTB* menu = nullptr;
    if (!PumpUntil([&] { return (menu = WindowNamed(tbm, item.menu)) && menu->Visible(); }, 2000))
        return std::string(item.menu) + " did not drop";
    POINT inMenu{};
    if (item.first && Centre(*menu, item.first, inMenu)) {
        POINT screen = inMenu;
        ClientToScreen(menu->Handle(), &screen);
        SetCursorPos(screen.x, screen.y);
        SendMessageA(menu->Handle(), WM_MOUSEMOVE, 0, At(inMenu));
        Settle();
    }
    Click(*bar, onBar);
    if (!PumpUntil([&] { return !menu->Visible(); }, 2000)) return std::string(item.menu) + " did not close";
    return {};
}

// Drags the floating File toolbar by its caption into the top area, where it docks, and away
// again, where it floats; an error, or nothing.
std::string DockingCycle(demo::TMainForm& form) {
    TToolbarManager& tbm = *form.tbm;
    tbToolbar* file = tbm.Toolbars.Find("File");
    TfrmTB* window = file ? WindowOf(*file) : nullptr;
    if (!window || file->Docked || !window->Visible()) return "the File toolbar does not float";
    RECT r;
    GetWindowRect(window->Handle(), &r);
    const POINT caption{r.left + 30, r.top + 8};
    POINT top{0, 0};
    ClientToScreen(form.daTop->Handle(), &top);
    const POINT zone{top.x + 200, top.y + form.daTop->Leeway - 3};
    const POINT away{top.x + 180, top.y + 220};
    SendMouse(MOUSEEVENTF_MOVE, caption);
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    Glide(caption, zone, 4);
    const bool docked = file->Docked && file->DockArea == form.daTop;
    Glide(zone, away, 4);
    const bool floats = !file->Docked && window->Visible();
    SendMouse(MOUSEEVENTF_LEFTUP);
    if (!docked) return "the File toolbar did not dock";
    if (!floats) return "the File toolbar did not float again";
    return {};
}

void Print(const char* label, const Snapshot& s) {
    const Objects& o = s.objects;
    std::printf("  %-7s GDI %5ld", label, o.gdi);
    if (o.found)
        std::printf(" (bitmaps %ld, DCs %ld, fonts %ld, brushes %ld, pens %ld, regions %ld)", o.bitmaps, o.dcs, o.fonts,
                    o.brushes, o.pens, o.regions);
    std::printf("  USER %4ld", o.user);
    if (o.found) std::printf(" (windows %ld, menus %ld, cursors and icons %ld)", o.windows, o.menus, o.cursors);
    std::printf("  private memory %.0f KB\n", s.memory);
}

int Main(int argc, char** argv) {
    int menuCycles = 10000, dockingMoves = 1000;
    bool quick = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quick") == 0) {
            quick = true;
            menuCycles = 100;
            dockingMoves = 20;
        } else if (std::strcmp(argv[i], "--menus") == 0 && i + 1 < argc) {
            menuCycles = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--docking") == 0 && i + 1 < argc) {
            dockingMoves = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: resource_bench [--quick] [--menus N] [--docking N]\n");
            return 2;
        }
    }
    // The editor keeps its arrangement and log where it runs: in a folder of its own.
    char temp[MAX_PATH] = {};
    GetTempPathA(sizeof temp, temp);
    const std::string folder = std::string(temp) + "kestrel_resource_bench_" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(folder.c_str(), nullptr);
    SetCurrentDirectoryA(folder.c_str());

    demo::Program program;
    demo::StartProgram(program);
    demo::TMainForm& form = *program.MainForm;
    form.timerAbout->SetEnabled(false);
    form.SetBounds(300, 300, 640, 480);
    // The File toolbar floats over the editor's text, clear of the top area's zone.
    if (TfrmTB* file = WindowNamed(*form.tbm, "File")) file->MoveTo(480, 560);
    SetForegroundWindow(form.Handle());
    Settle();

    std::printf("GDI and USER objects and private memory of the demo editor, before and after %d menu cycles and "
                "%d docking moves (after a warm-up cycle of each)%s\n",
                menuCycles, dockingMoves, quick ? " (quick)" : "");
    int status = 0;
    auto fail = [&](const std::string& error) {
        std::printf("FAILED: %s\n", error.c_str());
        status = 1;
    };
    for (const MenuItem& item : kMenus)
        if (std::string e = MenuCycle(*form.tbm, item); !e.empty()) fail("warm-up: " + e);
    if (std::string e = DockingCycle(form); !e.empty()) fail("warm-up: " + e);
    if (status) return status;
    Settle();
    const Snapshot start = Take();
    Print("start", start);
    const int menuSteps = menuCycles >= 1000 ? menuCycles / 5 : menuCycles;
    for (int i = 0; i < menuCycles && status == 0; ++i) {
        if (std::string e = MenuCycle(*form.tbm, kMenus[i % 5]); !e.empty()) fail("menu cycle " + std::to_string(i + 1) + ": " + e);
        if ((i + 1) % menuSteps == 0) {
            const Snapshot s = Take();
            std::printf("  after %-6d menu cycles: GDI %+ld, USER %+ld, private memory %+.0f KB\n", i + 1,
                        s.objects.gdi - start.objects.gdi, s.objects.user - start.objects.user, s.memory - start.memory);
        }
    }
    const Snapshot afterMenus = Take();
    const int dockSteps = dockingMoves >= 200 ? dockingMoves / 5 : dockingMoves;
    for (int i = 0; i < dockingMoves && status == 0; ++i) {
        if (std::string e = DockingCycle(form); !e.empty()) fail("docking move " + std::to_string(i + 1) + ": " + e);
        if ((i + 1) % dockSteps == 0) {
            const Snapshot s = Take();
            std::printf("  after %-6d docking moves: GDI %+ld, USER %+ld, private memory %+.0f KB\n", i + 1,
                        s.objects.gdi - afterMenus.objects.gdi, s.objects.user - afterMenus.objects.user,
                        s.memory - afterMenus.memory);
        }
    }
    Settle();
    const Snapshot end = Take();
    Print("end", end);
    const long gdi = end.objects.gdi - start.objects.gdi, user = end.objects.user - start.objects.user;
    std::printf("growth: GDI %+ld, USER %+ld (goal 0), private memory %+.0f KB (%+.1f%%)\n", gdi, user,
                end.memory - start.memory, 100.0 * (end.memory - start.memory) / start.memory);
    if (gdi != 0 || user != 0) fail("objects were left behind");
    SetCurrentDirectoryA(temp);
    RemoveDirectoryA(folder.c_str());
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    const int status = Main(argc, argv);
    std::fflush(stdout);
    // As the demo itself ends: the system takes back its windows.
    ExitProcess(static_cast<UINT>(status));
}
