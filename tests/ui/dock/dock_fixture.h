// Shared by the dock tests: the editor with its four dock areas, shown at a fixed place, the
// events its manager fires recorded, and helpers that drive the pointer through the system's
// input queue.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dock/dock_area.h"
#include "manager/manager_fixture.h"
#include "model/layout_engine.h"
#include "model/repaint_geometry.h"
#include "model/win/gdi_canvas.h"
#include "toolbar/capture_window.h"
#include "toolbar/painting.h"

namespace kestrel::test {

class DockTest : public ManagerTest {
protected:
    void SetUp() override {
        ManagerTest::SetUp();
        CreateDrawingObjects(GetModuleHandleA(nullptr));
        editor = MakeEditor("");
        tbm = editor->tbm;
        tbm->OnCommandSelected = [this](void*, const std::string&, const std::string& command, const std::string&,
                                        bool) { fired.push_back(command); };
        editor->SetBounds(300, 300, 640, 480);
        // The floating toolbars stay clear of the editor (they are topmost).
        kestrel::WindowOf(*tbm->Toolbars.Find("File"))->MoveTo(980, 120);
        ShowWithoutActivating(*editor);
        Settle();
    }
    void TearDown() override {
        SendMouse(MOUSEEVENTF_LEFTUP);
        Settle();
        ReleaseCapture();
        editor.reset();
        Settle();
        DestroyDrawingObjects();
        ManagerTest::TearDown();
    }

    static void Settle() { SettleInput(); }

public:
    TToolbarDockArea& Top() { return *editor->daTop; }
    // The window that moves and sizes the editor's toolbar windows.
    TfrmMouse* CaptureWindow() const { return &tbm->Family().CaptureWindow(); }
    TToolbarDockArea& Left() { return *editor->ToolbarDockArea4; }
    TToolbarDockArea& Right() { return *editor->ToolbarDockArea2; }
    TToolbarDockArea& Bottom() { return *editor->ToolbarDockArea1; }

protected:

    tbToolbar& Bar(const std::string& name) {
        tbToolbar* t = tbm->Toolbars.Find(name);
        if (!t) throw std::runtime_error("no toolbar " + name);
        return *t;
    }
    TfrmTB& Win(const std::string& name) { return *kestrel::WindowOf(Bar(name)); }

    // A rectangle of a window (or a part of one) on the screen.
    static RECT ScreenRect(HWND window) {
        RECT r;
        GetWindowRect(window, &r);
        return r;
    }
    static POINT AreaToScreen(TToolbarDockArea& area, POINT p) {
        ClientToScreen(area.Handle(), &p);
        return p;
    }
    // The rich edit's rectangle in the editor's client area.
    RECT TextRect() {
        RECT r = ScreenRect(editor->RichEdit1->Handle());
        MapWindowPoints(nullptr, editor->Handle(), reinterpret_cast<POINT*>(&r), 2);
        return r;
    }
    // The area's thickness: its height, or its width when vertical.
    static int Thickness(TToolbarDockArea& area) { return area.Vertical() ? area.Width() : area.Height(); }

    // Makes the editor the active window, as the docked toolbars' input needs.
    void Activate() {
        SetForegroundWindow(editor->Handle());
        Settle();
    }

    std::unique_ptr<demo::TMainForm> editor;
    TToolbarManager* tbm = nullptr;
    std::vector<std::string> fired;
};

}  // namespace kestrel::test
