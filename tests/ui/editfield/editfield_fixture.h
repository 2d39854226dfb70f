// Shared by the edit-field tests: a host form of the test's own whose manager reads the demo
// editor's command data (so that no editor logic pushes texts meanwhile), its "Formatting"
// toolbar shown at a fixed place, the host events OnEditChanged and OnDropdown recorded, and
// mouse and key input sent to the real windows with the real cursor put where the input happens
// (the pointer handling asks the system which window lies under it).
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "dock/dock_area.h"
#include "manager/manager_fixture.h"
#include "model/edit_geometry.h"
#include "model/repaint_geometry.h"
#include "model/win/gdi_canvas.h"
#include "platform/edit.h"
#include "platform/string_list.h"
#include "toolbar/drop_down_window.h"
#include "toolbar/edit_field.h"
#include "toolbar/painting.h"

namespace kestrel::test {

struct EditChange {
    void* sender;
    std::string category, command, oldText, newText;
};

struct DropdownAsked {
    void* sender;
    std::string category, command;
};

inline std::string Describe(const std::vector<EditChange>& changes) {
    std::string out;
    for (const EditChange& c : changes)
        out += "[" + c.category + "|" + c.command + "|" + c.oldText + "->" + c.newText + "]";
    return out.empty() ? "(none)" : out;
}

// A bare form named like the editor window, so that its manager "tbm" reads the editor's data,
// with one edit control that takes the focus back from the toolbars.
class HostForm : public platform::Form {
public:
    HostForm() : Form(nullptr) {
        Name = "MainForm";
        Border = platform::BorderStyle::None;
        SetBounds(40, 420, 560, 420);
        Dock = &Create<TToolbarDockArea>(this, TTBDAAlign::daTop, 8);
        Text = &Create<platform::Edit>(this);
        Text->SetBounds(10, 10, 300, 24);
        tbm = &Create<TToolbarManager>();
        tbm->Name = "tbm";
        tbm->MainFocusControl = Text;
    }
    TToolbarDockArea* Dock;
    platform::Edit* Text;
    TToolbarManager* tbm;
};

class EditFieldTest : public ManagerTest {
protected:
    // Where the toolbar and the host are put: apart, so that a point of one is never the other.
    static constexpr int kToolbarLeft = 700;
    static constexpr int kToolbarTop = 120;

    void SetUp() override {
        ManagerTest::SetUp();
        CreateDrawingObjects(GetModuleHandleA(nullptr));
        host = std::make_unique<HostForm>();
        host->FinishCreate();
        tbm = host->tbm;
        tbm->OnCommandSelected = [this](void*, const std::string&, const std::string& command, const std::string&,
                                        bool) { fired.push_back(command); };
        tbm->OnEditChanged = [this](void* sender, const std::string& category, const std::string& command,
                                    const std::string& oldText, const std::string& newText) {
            changes.push_back({sender, category, command, oldText, newText});
        };
        tbm->OnDropdown = [this](void* sender, const std::string& category, const std::string& command,
                                 platform::StringList& values) {
            asked.push_back({sender, category, command});
            for (const std::string& v : dropValues[command]) values.Add(v);
        };
        dropValues["FontSize"] = {"8", "10", "12", "14"};
        dropValues["FontName"] = {"Arial", "Courier New", "Times New Roman"};
        tbm->SetCommandText("FontSize", "10");
        tbm->SetCommandText("FontName", "Arial");

        ShowWithoutActivating(*host);
        TfrmTB& w = Formatting();
        w.Toolbar()->Visible = true;
        w.ApplyBounds(kToolbarLeft, kToolbarTop, w.Width(), w.Height());
        w.Show();
        Park();
    }

    void TearDown() override {
        if (TfrmDD* list = DropDownWindow(); list && list->Visible()) list->Hide();
        ReleaseCapture();
        host.reset();
        Settle();
        DestroyDrawingObjects();
        ManagerTest::TearDown();
        EXPECT_EQ(ToolbarProgram().EditOwner, nullptr) << "a field stayed open after its toolbar went";
    }

    // Back to the state SetUp left, between the cases of a table: whatever a case opened is
    // closed without a word, the texts and states are as at the start, nothing is recorded.
    void NextCase() {
        if (TfrmDD* list = DropDownWindow(); list && list->Visible()) list->Hide();
        if (EditorOpen()) {
            auto onChanged = std::move(tbm->OnEditChanged);
            tbm->OnEditChanged = nullptr;
            CloseEditor(Bar());
            tbm->OnEditChanged = std::move(onChanged);
        }
        Bar().PressedCommand = nullptr;
        ReleaseCapture();
        for (const char* id : {"FontSize", "FontName", "Bold"}) tbm->SetCommandEnabled(id, true);
        tbm->SetCommandText("FontSize", "10");
        tbm->SetCommandText("FontName", "Arial");
        if (Cmd("Bold").Down) tbm->SetCommandDown("Bold", false);
        Park();
        fired.clear();
        changes.clear();
        asked.clear();
    }

    TfrmTB& Formatting() {
        TfrmTB* w = WindowOf(*tbm, "Formatting");
        if (!w) throw std::runtime_error("no Formatting window");
        return *w;
    }
    tbToolbar& Bar() { return *Formatting().Toolbar(); }

    // The first command of the toolbar with that identifier.
    static tbCommand& CommandOf(const tbToolbar& t, const std::string& identifier) {
        if (t.Groups)
            for (const auto& g : *t.Groups)
                for (tbCommand* c : g->Items)
                    if (c && c->Command == identifier) return *c;
        throw std::runtime_error("no command " + identifier + " on " + t.Name);
    }
    tbCommand& Cmd(const std::string& identifier) { return CommandOf(Bar(), identifier); }

    // The hit point of a command: one pixel right of and below its cell's top-left corner.
    static Point HitOf(TfrmTB& w, const tbCommand& command) {
        GdiTextMeasurer canvas(w.CanvasDC());
        const std::vector<Rect> rects = CommandRects(*w.Toolbar(), &command, canvas);
        if (rects.empty()) throw std::runtime_error("command " + command.Command + " is not laid out");
        return Point{rects[0].left + 1, rects[0].top + 1};
    }
    Point HitOf(const std::string& identifier) { return HitOf(Formatting(), Cmd(identifier)); }
    // Docks the Formatting toolbar in the host's top area and gives the hit point of its command
    // there, in toolbar coordinates (a docked toolbar's are relative to its DockRect).
    Point DockFormattingAt(const std::string& identifier) {
        tbm->DockToolbar("Formatting", host->Dock);
        Settle();
        const Point inArea = HitOf(Formatting(), Cmd(identifier));
        const Rect& dock = Bar().DockRect;
        return Point{inArea.x - dock.left, inArea.y - dock.top};
    }
    static int WidthOf(TfrmTB& w, const tbCommand& command) {
        GdiTextMeasurer canvas(w.CanvasDC());
        return command.Width(canvas, w.Toolbar()->Menu, w.Toolbar()->Docked);
    }

    static POINT ToScreen(HWND window, POINT client) {
        ClientToScreen(window, &client);
        return client;
    }

    static void Settle() { SettleInput(); }
    // The cursor far from every window of the test.
    static void Park() {
        SetCursorPos(1270, 1010);
        Settle();
    }
    static void Cursor(HWND window, POINT client) {
        const POINT s = ToScreen(window, client);
        SetCursorPos(s.x, s.y);
        Settle();
    }

    // Mouse messages as a hand makes them, sent to `window` at `client` with the cursor there.
    static void Move(HWND window, POINT client) {
        Cursor(window, client);
        SendMessageA(window, WM_MOUSEMOVE, 0, At(client));
    }
    // The press comes right after a move to its point, as from a hand: a move the system made
    // late for an earlier cursor position cannot come between them.
    static void Press(HWND window, POINT client) {
        Cursor(window, client);
        SendMessageA(window, WM_MOUSEMOVE, 0, At(client));
        SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, At(client));
    }
    static void Release(HWND window, POINT client) {
        Cursor(window, client);
        SendMessageA(window, WM_LBUTTONUP, 0, At(client));
    }
    // A real left press made by the system's input (the click-outside handling injects one):
    // the button is let go again so that no later test starts with it held down.
    static void LetGoOfButton() {
        INPUT up{};
        up.type = INPUT_MOUSE;
        up.mi.dwFlags = MOUSEEVENTF_LEFTUP;
        SendInput(1, &up, sizeof up);
        Settle();
    }

    // A click at a point of the screen, delivered as the system does: to the window holding the
    // capture, else to the window under the point. A press the program injects meanwhile (to
    // pass a click outside a toolbar on) is let go of again.
    static void ClickOnScreen(POINT screen) {
        SetCursorPos(screen.x, screen.y);
        Settle();
        for (UINT message : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP}) {
            HWND target = GetCapture() ? GetCapture() : WindowFromPoint(screen);
            if (!target) continue;
            POINT client = screen;
            ScreenToClient(target, &client);
            SendMessageA(target, message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0, At(client));
        }
        LetGoOfButton();
    }

    // A press on the toolbar at an offset from a command's hit point, after the pointer came
    // there (so that the command is hot).
    void PressAt(const std::string& identifier, int dx, int dy) {
        const Point hit = HitOf(identifier);
        const POINT p{hit.x + dx, hit.y + dy};
        Move(Formatting().Handle(), p);
        EXPECT_EQ(Bar().HotCommand, &Cmd(identifier)) << "the pointer did not make " << identifier << " hot";
        Press(Formatting().Handle(), p);
    }
    void ReleaseAt(const std::string& identifier, int dx, int dy) {
        const Point hit = HitOf(identifier);
        Release(Formatting().Handle(), POINT{hit.x + dx, hit.y + dy});
    }

    // Keys and characters posted to a window and run through the message loop, as typed keys are.
    static void Key(HWND window, WPARAM key) {
        PostMessageA(window, WM_KEYDOWN, key, 1);
        PostMessageA(window, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
        Settle();
    }
    static void Type(HWND window, const std::string& text) {
        for (char ch : text) PostMessageA(window, WM_CHAR, static_cast<unsigned char>(ch), 1);
        Settle();
    }

    platform::Edit& Ed() { return EditorOf(Formatting()); }
    bool EditorOpen() { return EditorVisible(Bar()); }
    TfrmDD& List() {
        TfrmDD* list = DropDownWindow();
        if (!list) throw std::runtime_error("no drop-down window");
        return *list;
    }
    // The editor's rectangle in its parent's client coordinates.
    RECT EditorBounds() { return WindowRectInParent(Ed().Handle()); }

    std::unique_ptr<HostForm> host;
    TToolbarManager* tbm = nullptr;
    std::vector<std::string> fired;  // identifiers that reached OnCommandSelected
    std::vector<EditChange> changes;
    std::vector<DropdownAsked> asked;
    std::map<std::string, std::vector<std::string>> dropValues;  // what OnDropdown supplies, by command
};

}  // namespace kestrel::test
