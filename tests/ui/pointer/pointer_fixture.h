// Shared by the pointer tests: the demo editor with its manager, the events it fires recorded
// instead of handled, and mouse input sent to toolbar windows at places where the real cursor
// has been put first (the hot tracking asks the system which window lies under the cursor).
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "manager/manager_fixture.h"
#include "model/repaint_geometry.h"
#include "model/win/gdi_canvas.h"
#include "toolbar/capture_window.h"

namespace kestrel::test {

struct FiredCommand {
    std::string category;
    std::string command;
    std::string caption;
    bool value;
};

inline std::string Describe(const std::vector<FiredCommand>& fired) {
    std::string out;
    for (const FiredCommand& f : fired)
        out += "[" + f.category + "|" + f.command + "|" + f.caption + "|" + (f.value ? "1" : "0") + "]";
    return out.empty() ? "(nothing)" : out;
}

class PointerTest : public ManagerTest {
protected:
    void SetUp() override {
        ManagerTest::SetUp();
        editor = MakeEditor("");
        tbm = editor->tbm;
        // The editor's own handler would open dialogs; the tests only look at what fired.
        tbm->OnCommandSelected = [this](void*, const std::string& category, const std::string& command,
                                        const std::string& caption, bool value) {
            fired.push_back({category, command, caption, value});
            if (onFire) onFire();
        };
        Park();
    }

    void TearDown() override {
        // Whatever a test left open or tracking ends before the windows go.
        if (TfrmMouse* capture = CaptureWindow(); capture && GetCapture() == capture->Handle())
            SendMessageA(capture->Handle(), WM_LBUTTONUP, 0, 0);
        ReleaseCapture();
        editor.reset();
        Settle();
        ManagerTest::TearDown();
    }

    // The window that moves and sizes the editor's toolbar windows.
    TfrmMouse* CaptureWindow() const { return tbm ? &tbm->Family().CaptureWindow() : nullptr; }

    // The window of a toolbar of the editor's manager; fails the test when there is none.
    TfrmTB& Win(const std::string& name) {
        TfrmTB* w = WindowOf(*tbm, name);
        if (!w) throw std::runtime_error("no window for toolbar " + name);
        // A toolbar hidden since the start is laid out when first shown; its size is asked for
        // before that here.
        w->EnsureLaidOut();
        return *w;
    }
    tbToolbar& Bar(const std::string& name) { return *Win(name).Toolbar(); }

    // The first command of a toolbar with that caption.
    static tbCommand* CommandOf(const tbToolbar& t, const std::string& caption) {
        if (!t.Groups) return nullptr;
        for (const auto& g : *t.Groups)
            for (tbCommand* c : g->Items)
                if (c && c->Caption == caption) return c;
        return nullptr;
    }

    // The cell of a command on a floating toolbar, client coordinates.
    static RECT Cell(TfrmTB& w, const std::string& caption) {
        tbCommand* c = CommandOf(*w.Toolbar(), caption);
        if (!c) throw std::runtime_error("no command " + caption + " on " + w.Toolbar()->Name);
        GdiTextMeasurer canvas(w.CanvasDC());
        const std::vector<Rect> rects = CommandRects(*w.Toolbar(), c, canvas);
        if (rects.empty()) throw std::runtime_error("command " + caption + " is not laid out");
        return RECT{rects[0].left, rects[0].top, rects[0].right - 1, rects[0].bottom - 1};
    }
    // A point well inside a command's cell.
    static POINT Centre(TfrmTB& w, const std::string& caption) {
        const RECT r = Cell(w, caption);
        return POINT{(r.left + r.right) / 2, r.top + 10};
    }

    static POINT ToScreen(TfrmTB& w, POINT client) {
        ClientToScreen(w.Handle(), &client);
        return client;
    }

    static void Settle() { SettleInput(); }

    // Puts the real cursor over `client` of `w` and lets the system's reaction pass.
    static void Cursor(TfrmTB& w, POINT client) {
        const POINT s = ToScreen(w, client);
        SetCursorPos(s.x, s.y);
        Settle();
    }
    // Puts the real cursor over `client` of `w` and throws away the moves the system makes of
    // it, so that the test's own message is the only one that arrives.
    static void CursorQuietly(TfrmTB& w, POINT client) {
        const POINT s = ToScreen(w, client);
        SetCursorPos(s.x, s.y);
        for (int i = 0; i < 5; ++i) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 2, QS_ALLINPUT);
            MSG msg;
            while (PeekMessageA(&msg, nullptr, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE)) {
            }
        }
    }
    // The cursor far from every window of the test.
    static void Park() {
        SetCursorPos(1270, 1010);
        Settle();
    }

    // The mouse messages a user's hand makes, sent to `w` at `client` with the cursor there.
    static void Move(TfrmTB& w, POINT client, WPARAM keys = 0) {
        Cursor(w, client);
        SendMessageA(w.Handle(), WM_MOUSEMOVE, keys, At(client));
    }
    static void Press(TfrmTB& w, POINT client) {
        Cursor(w, client);
        SendMessageA(w.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, At(client));
    }
    static void Release(TfrmTB& w, POINT client) {
        Cursor(w, client);
        SendMessageA(w.Handle(), WM_LBUTTONUP, 0, At(client));
    }
    static void Click(TfrmTB& w, POINT client) {
        Move(w, client);
        Press(w, client);
        Release(w, client);
    }

    // The same, delivered where the system delivers them: to the window holding the capture,
    // else to the window under the point (`client` is in `w`'s coordinates).
    static void UserMove(TfrmTB& w, POINT client, WPARAM keys = 0) { UserMessage(w, client, WM_MOUSEMOVE, keys); }
    static void UserPress(TfrmTB& w, POINT client) { UserMessage(w, client, WM_LBUTTONDOWN, MK_LBUTTON); }
    static void UserRelease(TfrmTB& w, POINT client) { UserMessage(w, client, WM_LBUTTONUP, 0); }
    static void UserMessage(TfrmTB& w, POINT client, UINT message, WPARAM keys) {
        Cursor(w, client);
        const POINT s = ToScreen(w, client);
        HWND target = GetCapture() ? GetCapture() : WindowFromPoint(s);
        DWORD process = 0;
        if (!target || !GetWindowThreadProcessId(target, &process) || process != GetCurrentProcessId()) return;
        POINT c = s;
        ScreenToClient(target, &c);
        SendMessageA(target, message, keys, At(c));
    }
    // Ends a press that the code under test injected into the system's input.
    static void ReleaseInjectedPress() {
        INPUT input{};
        input.type = INPUT_MOUSE;
        input.mi.dwFlags = MOUSEEVENTF_LEFTUP;
        SendInput(1, &input, sizeof input);
        Settle();
    }

    // The pixels of a command's cell as the window paints it now.
    static std::vector<COLORREF> CellPixels(TfrmTB& w, const std::string& caption) {
        const RECT cell = Cell(w, caption);
        const Rendering r(w.Handle());
        std::vector<COLORREF> out;
        for (int y = cell.top; y < cell.bottom && y < r.height; ++y)
            for (int x = cell.left; x < cell.right && x < r.width; ++x) out.push_back(r.At(x, y));
        return out;
    }
    // The same cell as it is on the screen once pending paints are done.
    static std::vector<COLORREF> ScreenPixels(TfrmTB& w, const std::string& caption) {
        UpdateWindow(w.Handle());
        RECT cell = Cell(w, caption);
        RECT client;
        GetClientRect(w.Handle(), &client);
        IntersectRect(&cell, &cell, &client);
        platform::WindowDC dc(w.Handle());
        std::vector<COLORREF> out;
        for (int y = cell.top; y < cell.bottom; ++y)
            for (int x = cell.left; x < cell.right; ++x) out.push_back(GetPixel(dc.get(), x, y));
        return out;
    }

    std::unique_ptr<demo::TMainForm> editor;
    TToolbarManager* tbm = nullptr;
    std::vector<FiredCommand> fired;
    std::function<void()> onFire;  // runs inside OnCommandSelected
};

}  // namespace kestrel::test
