#include "toolbar/edit_field.h"

#include <string>

#include "model/edit_geometry.h"
#include "model/win/gdi_canvas.h"
#include "platform/edit.h"
#include "toolbar/drop_down_window.h"
#include "toolbar/pointer.h"
#include "toolbar/program_state.h"
#include "toolbar/toolbar_holder.h"
#include "toolbar/toolbar_site.h"
#include "toolbar/toolbar_window.h"

namespace kestrel {
namespace {


// The window's `ed`: a borderless edit made on first use as a child of the toolbar window and
// owned by it. While it is open over a docked toolbar its parent is the dock area.
class TToolbarEditor : public platform::Edit {
public:
    TToolbarEditor(platform::Component* owner, TfrmTB& window)
        : Edit(owner, &window), window_(window), toolbar_(window.Toolbar()) {
        Name = "ed";
        BorderVisible = false;
        SetVisible(false);
        bounds_ = RECT{0, 0, 100, kEditorHeight};
        OnKeyDown = [this](WPARAM key) { return edKeyDown(key); };
        OnExit = [this] { edExit(); };
    }

    // Goes with its window: nothing may point at the toolbar's open field any more. The window is
    // half gone by now, so only pointers are compared.
    ~TToolbarEditor() override {
        ToolbarProgramState& program = ToolbarProgram();
        if (program.EditOwner == toolbar_) program.EditOwner = nullptr;
        if (TfrmDD* list = DropDownWindow()) list->Forget(toolbar_);
    }

private:
    // Tab, Enter and Escape store the text and close the editor; other keys edit the text.
    bool edKeyDown(WPARAM key) {
        if (key != VK_TAB && key != VK_RETURN && key != VK_ESCAPE) return false;
        const bool wasOpen = toolbar_->EditCommand != nullptr;
        CloseEditor(*toolbar_);
        if (wasOpen) {
            window_.ClearHot();
            SyntheticMouseMove();
        }
        return true;
    }

    void edExit() { CloseEditor(*toolbar_); }

    TfrmTB& window_;
    tbToolbar* toolbar_;  // the window's record; not owned
};

TToolbarEditor* FindEditor(TfrmTB& window) {
    for (size_t i = 0; i < window.ComponentCount(); ++i)
        if (auto* ed = dynamic_cast<TToolbarEditor*>(window.ComponentAt(i))) return ed;
    return nullptr;
}

TToolbarEditor& EnsureEditor(TfrmTB& window) {
    if (TToolbarEditor* ed = FindEditor(window)) return *ed;
    return window.Create<TToolbarEditor>(window);
}

ToolbarHolder* DockAreaOf(const tbToolbar& toolbar, ToolbarHolder* given) {
    if (!toolbar.Docked) return nullptr;
    return given ? given : HolderOf(toolbar);
}

int CommandWidth(TfrmTB& window, const tbToolbar& toolbar, const tbCommand& command) {
    GdiTextMeasurer canvas(window.CanvasDC());
    return command.Width(canvas, toolbar.Menu, toolbar.Docked);
}

// A point on the screen in the toolbar's coordinates.
Point ScreenToToolbar(const tbToolbar& toolbar, TfrmTB& window, ToolbarHolder* area, POINT s) {
    if (area) {
        if (area->HandleAllocated()) ScreenToClient(area->Handle(), &s);
        return Point{s.x - toolbar.DockRect.left, s.y - toolbar.DockRect.top};
    }
    if (window.HandleAllocated()) ScreenToClient(window.Handle(), &s);
    return Point{s.x, s.y};
}

LPARAM PointParam(POINT p) { return kestrel::PointParam(p.x, p.y); }

// A mouse move at the cursor for a window that holds the capture.
void RetrackPointer(TfrmTB& window) {
    if (!window.HandleAllocated() || GetCapture() != window.Handle()) return;
    POINT cursor{0, 0};
    if (!GetCursorPos(&cursor)) return;
    ScreenToClient(window.Handle(), &cursor);
    SendMessageW(window.Handle(), WM_MOUSEMOVE, 0, PointParam(cursor));
}

}  // namespace

platform::Edit& EditorOf(TfrmTB& window) { return EnsureEditor(window); }

bool EditorVisible(const tbToolbar& toolbar) {
    TfrmTB* window = WindowOf(toolbar);
    TToolbarEditor* ed = window ? FindEditor(*window) : nullptr;
    return ed && ed->Visible();
}

bool InEditArea(const tbToolbar& toolbar, const tbCommand& command, Point p) {
    TfrmTB* window = WindowOf(toolbar);
    if (!window) return false;
    const int w = CommandWidth(*window, toolbar, command);
    const Point& hit = toolbar.HitPoint;
    return IsInEditArea(toolbar, Rect{hit.x, hit.y, hit.x + w, hit.y + 19}, command, p);
}

bool InArrowBox(const tbToolbar& toolbar, const tbCommand& command, POINT screen, ToolbarHolder* area) {
    TfrmTB* window = WindowOf(toolbar);
    if (!window) return false;
    const Point p = ScreenToToolbar(toolbar, *window, DockAreaOf(toolbar, area), screen);
    return Contains(ArrowBox(toolbar, command, toolbar.HitPoint, CommandWidth(*window, toolbar, command)), p);
}

void OpenEditor(TfrmTB& window, tbCommand& command, ToolbarHolder* area) {
    tbToolbar& toolbar = *window.Toolbar();
    if (toolbar.EditCommand || window.Destroying() || !command.Enabled || command.ReadOnly) return;
    // One field is open at a time in the whole program: another toolbar's closes first.
    ToolbarProgramState& program = ToolbarProgram();
    if (DropDownVisible()) CommitList();
    if (program.EditOwner && program.EditOwner != &toolbar && EditorVisible(*program.EditOwner))
        CloseEditor(*program.EditOwner);
    if (toolbar.EditCommand) return;

    area = DockAreaOf(toolbar, area);
    TToolbarEditor& ed = EnsureEditor(window);
    Rect r = EditorRect(toolbar, command, toolbar.HitPoint, CommandWidth(window, toolbar, command));
    platform::Control* parent = &window;
    if (area) {
        r = r.Offset(toolbar.DockRect.left, toolbar.DockRect.top);
        parent = area;
    }
    ed.SetParent(parent);
    ed.Handle();
    ed.SetBounds(r.left, r.top, r.Width(), kEditorHeight);
    ed.SetText(command.Text);
    ed.SelectAll();
    // The field counts as open before the editor takes the focus, so that losing the focus at
    // once still closes it properly.
    toolbar.EditCommand = &command;
    toolbar.EditPoint = toolbar.HitPoint;
    program.EditOwner = &toolbar;
    ed.Show();
    BringWindowToTop(ed.Handle());
    ed.SetFocus();
    window.RepaintWindowOrArea();
}

void OpenEditor(tbToolbar& toolbar, ToolbarHolder* area) {
    TfrmTB* window = WindowOf(toolbar);
    if (window && toolbar.HotCommand) OpenEditor(*window, *toolbar.HotCommand, area);
}

void CloseEditor(tbToolbar& toolbar) {
    tbCommand* command = toolbar.EditCommand;
    if (!command) return;
    TfrmTB* window = WindowOf(toolbar);
    TToolbarEditor* ed = window ? FindEditor(*window) : nullptr;
    if (!ed || !ed->Visible()) {
        // The open field is the list, which closes its own way; any other state is left over
        // from a field that went without closing, and is forgotten.
        TfrmDD* list = DropDownWindow();
        if (list && list->Visible() && list->ListToolbar == &toolbar) return;
        toolbar.EditCommand = nullptr;
        if (ToolbarProgram().EditOwner == &toolbar) ToolbarProgram().EditOwner = nullptr;
        return;
    }
    const std::string old = command->Text;
    const std::string text = ed->Text();
    command->Text = text;
    ed->SetParent(window);
    toolbar.EditCommand = nullptr;
    ed->Hide();
    if (ToolbarProgram().EditOwner == &toolbar) ToolbarProgram().EditOwner = nullptr;
    // While its field was open the window kept the capture wherever the pointer went, to see a
    // press outside. It tracks the pointer afresh now: away from a toolbar it lets the capture
    // go, so that a press passed on from here reaches the window under the pointer instead of
    // coming back.
    RetrackPointer(*window);
    window->ReturnFocus();
    if (text == old) return;
    window->RepaintWindowOrArea();
    if (window->Destroying()) return;
    ToolbarSite* site = window->Site();
    if (!site) return;
    site->EditChanged(*command, old, text);
    site->RefreshCommand(command, false);
}

bool ForwardToEditor(tbToolbar& toolbar, UINT message, const MouseMessage& m, ToolbarHolder* area) {
    TfrmTB* window = WindowOf(toolbar);
    if (!window) return false;
    const POINT screen = ToolbarToScreen(toolbar, *window, DockAreaOf(toolbar, area), Point{m.X, m.Y});
    const HWND under = WindowFromPoint(screen);
    if (!under) return false;
    TToolbarEditor* ed = FindEditor(*window);
    if (ed && ed->Visible() && ed->HandleAllocated() && under == ed->Handle()) {
        POINT client = screen;
        ScreenToClient(under, &client);
        SendMessageW(under, message, m.Keys, PointParam(client));
        return true;
    }
    TfrmDD* list = DropDownWindow();
    if (list && list->Visible() && list->lb.HandleAllocated() && under == list->lb.Handle()) {
        ReleaseCapture();
        POINT client = screen;
        ScreenToClient(under, &client);
        // The list box follows the pointer to the press first, as it would have seen it come.
        if (message == WM_LBUTTONDOWN) SendMessageW(under, WM_MOUSEMOVE, 0, PointParam(client));
        SendMessageW(under, message, m.Keys, PointParam(client));
        return true;
    }
    return false;
}

void OpenDropDown(tbToolbar& toolbar, ToolbarHolder* area) {
    TfrmTB* window = WindowOf(toolbar);
    if (!window || !toolbar.HotCommand) return;
    area = DockAreaOf(toolbar, area);
    const POINT origin = ToolbarToScreen(toolbar, *window, area, Point{0, 0});
    const ListPlacement place =
        ListWindowPlacement(toolbar, *toolbar.HotCommand, toolbar.HitPoint,
                            CommandWidth(*window, toolbar, *toolbar.HotCommand), Point{origin.x, origin.y},
                            GetSystemMetrics(SM_CXVSCROLL));
    OpenDropDown(*window, place.left, place.top, place.width, toolbar);
}

}  // namespace kestrel
