// Pressing and releasing: a press on each kind of command, the press drawn while the pointer
// moves on it, the release that fires it, and the frame of a floating window (its edges, close
// box and drag area).
#include "toolbar/pointer.h"

#include <string>
#include <vector>

#include "model/diagnostics.h"
#include "model/hit_test.h"
#include "model/win/gdi_canvas.h"
#include "platform/drag_detect.h"
#include "toolbar/accessibility_sink.h"
#include "toolbar/capture_window.h"
#include "toolbar/edit_field.h"
#include "toolbar/toolbar_family.h"
#include "toolbar/toolbar_holder.h"
#include "toolbar/toolbar_site.h"
#include "toolbar/toolbar_window.h"

namespace kestrel {
namespace {

// A transient popup: it closes with its parent and on a click outside.
bool Transient(const tbToolbar& t) { return t.CaptionStyle == 0 || t.CaptionStyle == 1; }

// The rectangle a pressed command is drawn down in, toolbar coordinates.
RECT PressRect(const tbToolbar& toolbar, const tbCommand& command, TextMeasurer& canvas) {
    const int w = command.Width(canvas, toolbar.Menu, toolbar.Docked);
    const int h = PressHeight(toolbar);
    const Point& p = toolbar.PressedPoint;
    if (toolbar.Vertical) return RECT{p.y, p.x, p.y + h, p.x + w};
    return RECT{p.x, p.y, p.x + w, p.y + h};
}

// Repaints a toolbar at once: its dock area when given, else its window.
void RepaintNow(TfrmTB& window, ToolbarHolder* area) {
    if (area) {
        area->Repaint();
        area->PaintNow();
    } else {
        window.Repaint();
        if (window.HandleAllocated()) UpdateWindow(window.Handle());
    }
}

// False when the handler freed the window: the caller stops at once.
bool FireToggle(TfrmTB& window, tbCommand& command, ToolbarHolder* area) {
    window.ClearHot();
    const bool alive = ToggleCommand(window, command);
    SyntheticMouseMove();
    if (!alive) return false;
    RepaintNow(window, area);
    return true;
}

// The edges, close box and drag area of a floating window; true when the press was theirs.
// A press outside the window (one that reached a popup through its capture) is never a frame
// press, and a menu, which keeps its one-column layout, has no sizing edges.
bool FramePress(TfrmTB& window, tbToolbar& toolbar, Point p, POINT screen) {
    const int W = window.Width();
    const int H = window.Height();
    if (p.x < 0 || p.y < 0 || p.x >= W || p.y >= H) return false;
    int hit = HTNOWHERE;
    if (!toolbar.Menu) {
        if (p.x > W - 3) hit = HTRIGHT;
        else if (p.x > 0 && p.x < 3) hit = HTLEFT;
        else if (p.y > H - 3) hit = HTBOTTOM;
        else if (p.y > 0 && p.y < 3) hit = HTTOP;
    }
    if (hit != HTNOWHERE) {
        toolbar.HotCommand = nullptr;
        window.SetCursorShape(IDC_ARROW);
        window.ReleaseMouse();
        const bool horizontal = hit == HTLEFT || hit == HTRIGHT;
        if (!horizontal) toolbar.Captured = false;
        window.SetCursorShape(horizontal ? IDC_SIZEWE : IDC_SIZENS);
        window.Family().CaptureWindow().SizeFromFar = hit == HTRIGHT || hit == HTBOTTOM;
        const WPARAM edge = hit == HTLEFT ? WMSZ_LEFT : hit == HTRIGHT ? WMSZ_RIGHT : hit == HTTOP ? WMSZ_TOP : WMSZ_BOTTOM;
        SendMessageW(window.Handle(), WM_SYSCOMMAND, SC_SIZE | edge, PointParam(screen.x, screen.y));
        window.SetCursorShape(IDC_ARROW);
        return true;
    }
    if (std::optional<RECT> box = window.CloseBox()) {
        POINT q{p.x, p.y};
        if (PtInRect(&*box, q)) {
            window.CloseArmed = true;
            window.CloseHot = true;
            window.SetTipArea(*box, "");
            window.Repaint();
            return true;
        }
    }
    if (!window.OverDragArea) return false;
    if (toolbar.CaptionStyle == 1) {
        if (!platform::DetectDrag(window.Handle(), screen)) return true;
        // Torn off: a floating menu with a full caption that no longer closes with its parent.
        toolbar.CaptionStyle = 2;
        if (window.ParentPopup) window.Hide();
        window.Relayout();
        window.Show();
        BringWindowToTop(window.Handle());
        window.ParentPopup = nullptr;
    }
    window.SetCursorShape(IDC_ARROW);
    window.ReleaseMouse();
    toolbar.Captured = false;
    toolbar.Moving = true;
    SendMessageW(window.Handle(), WM_SYSCOMMAND, SC_MOVE | HTCAPTION, PointParam(screen.x, screen.y));
    return true;
}

}  // namespace

POINT ToolbarToScreen(const tbToolbar& toolbar, TfrmTB& window, ToolbarHolder* area, Point p) {
    POINT s{p.x, p.y};
    if (area) {
        s.x += toolbar.DockRect.left;
        s.y += toolbar.DockRect.top;
        if (area->HandleAllocated()) ClientToScreen(area->Handle(), &s);
    } else if (window.HandleAllocated()) {
        ClientToScreen(window.Handle(), &s);
    }
    return s;
}

int PressHeight(const tbToolbar& toolbar) { return toolbar.Menu || toolbar.MainMenu ? 23 : 28; }

void MouseDown(tbToolbar& toolbar, const MouseMessage& m, ToolbarHolder* area) {
    TfrmTB* window = WindowOf(toolbar);
    if (!window) return;
    const Point p{m.X, m.Y};
    const POINT screen = ToolbarToScreen(toolbar, *window, area, p);
    if (!GetCapture()) SyntheticMouseMove();

    if (toolbar.EditCommand || DropDownVisible()) {
        if (ForwardToEditor(toolbar, WM_LBUTTONDOWN, m, area)) return;
        if (EditorVisible(toolbar))
            CloseEditor(toolbar);
        else
            CloseDropDown();
        SyntheticMouseMove();
    }

    if (!area && !toolbar.Docked) {
        // Whether the press is inside is the press's own: one passed up a chain of popups, or
        // one reaching a menu opened from the keyboard, finds the last move's state stale.
        toolbar.MouseInside = p.x >= 0 && p.y >= 0 && p.x < window->Width() && p.y < window->Height();
        if (FramePress(*window, toolbar, p, screen)) return;
    }

    if (toolbar.Customising) {
        if (!platform::DetectDrag(window->Handle(), screen)) return;
        tbCommand* command = nullptr;
        try {
            // A vertical docked bar is hit-tested in along/across form, as its moves are.
            toolbar.HitPoint = area && toolbar.Vertical ? Point{p.y, p.x} : p;
            GdiTextMeasurer canvas(window->CanvasDC());
            command = CommandFromPoint(toolbar, canvas, toolbar.HitPoint, toolbar.Menu);
            toolbar.HotCommand = command;
        } catch (...) {
            ShowMessage("Error getting CommandFromPoint for BeginDrag");
        }
        if (!command) return;
        if (const auto& begin = window->Family().BeginCommandDrag) begin(*window, command);
        return;
    }

    tbCommand* hot = toolbar.HotCommand;
    bool editPressed = false;
    if (hot && hot->Edit && hot->Enabled && InEditArea(toolbar, *hot, p)) {
        if (!hot->ReadOnly) {
            OpenEditor(toolbar, area);
            return;
        }
        editPressed = true;
    }
    if (hot && (hot->DDArrow || editPressed) && (editPressed || InArrowBox(toolbar, *hot, screen, area))) {
        toolbar.PressedCommand = nullptr;
        if (area) area->PressedToolbar = nullptr;
        window->ClearHot(true);
        OpenDropDown(toolbar, area);
        return;
    }
    if (hot && !hot->SubToolbar.empty() && hot->Enabled && toolbar.MouseInside) {
        if (!window->SubPopupOpen) {
            window->SubPopupOpen = true;
            window->SubPopupFromKeys = window->KeyboardPress;
            window->timMouseNoMove.SetInterval(1);
            window->timMouseNoMove.Restart();
        } else {
            window->SubPopupOpen = false;
            window->CloseSubPopup();
            if (area)
                area->Repaint();
            else
                window->Repaint();
        }
        if (area) area->PressedToolbar = nullptr;
        return;
    }
    if (!toolbar.Docked && !toolbar.MouseInside) {
        // The press reached this window through its capture: it was a click outside.
        toolbar.HotCommand = nullptr;
        if (Transient(toolbar)) {
            window->SetCursorShape(IDC_ARROW);
            window->ReleaseMouse();
            if (TfrmTB* parent = window->ParentPopup) {
                tbToolbar& pt = *parent->Toolbar();
                auto* parentArea = pt.Docked ? HolderOf(pt) : nullptr;
                HWND target = parentArea ? (parentArea->HandleAllocated() ? parentArea->Handle() : nullptr)
                                         : parent->Handle();
                if (target) {
                    POINT c = screen;
                    ScreenToClient(target, &c);
                    SendMessageW(target, WM_LBUTTONDOWN, m.Keys, PointParam(c.x, c.y));
                }
                return;
            }
            window->Hide();
            toolbar.Captured = false;
            window->ReleaseMouse();
            SyntheticMouseMove();
            SyntheticPress();
            return;
        }
        window->CloseSubPopup();
        window->SubPopupOpen = false;
        window->Repaint();
        // The press goes to what lies under the pointer, not back to this window.
        window->ReleaseMouse();
        toolbar.Captured = false;
        SyntheticPress();
        return;
    }
    if (hot && hot->Enabled && !hot->Edit && hot->Toggle) {
        FireToggle(*window, *hot, area);
        return;
    }
    if (!IsPopupMenu(toolbar) && hot && hot->Enabled) {
        toolbar.PressedCommand = hot;
        toolbar.PressedPoint = toolbar.HitPoint;
        if (area) {
            area->SetTipArea(Rect{-1, -1, -1, -1}, "");
            area->Repaint();
        } else {
            window->SetTipArea(RECT{-1, -1, -1, -1}, "");
        }
        if (hot->Toggle && !FireToggle(*window, *hot, area)) return;
        PressedMove(toolbar, area);
    }
}

void PressedMove(tbToolbar& toolbar, ToolbarHolder* area) {
    TfrmTB* window = WindowOf(toolbar);
    if (!window || !toolbar.PressedCommand) return;
    GdiTextMeasurer canvas(window->CanvasDC());
    RECT r = PressRect(toolbar, *toolbar.PressedCommand, canvas);
    if (area) {
        OffsetRect(&r, toolbar.DockRect.left, toolbar.DockRect.top);
        area->InvalidateArea(Rect{r.left, r.top, r.right, r.bottom});
        area->PaintNow();
    } else if (window->HandleAllocated()) {
        InvalidateRect(window->Handle(), &r, FALSE);
        UpdateWindow(window->Handle());
    }
}

void MouseUp(tbToolbar& toolbar, const MouseMessage& m, ToolbarHolder* area) {
    TfrmTB* window = WindowOf(toolbar);
    if (!window || toolbar.EditCommand) return;
    const POINT p{m.X, m.Y};
    if (window->CloseArmed) {
        window->CloseArmed = false;
        std::optional<RECT> box = window->CloseBox();
        if (box && PtInRect(&*box, p)) {
            window->Hide();
            window->CloseArmed = false;
            window->CloseHot = false;
            window->SetCursorShape(IDC_ARROW);
            window->ReleaseMouse();
            toolbar.Captured = false;
            return;
        }
        window->CloseHot = false;
        window->Repaint();
        window->SetTipArea(RECT{0, 0, 0, 0}, "");
    }
    if (toolbar.Customising) return;

    if (tbCommand* command = toolbar.PressedCommand) {
        GdiTextMeasurer canvas(window->CanvasDC());
        RECT r = PressRect(toolbar, *command, canvas);
        toolbar.PressedCommand = nullptr;
        toolbar.HotCommand = nullptr;
        if (area) {
            area->PressedToolbar = nullptr;
            area->SetTipArea(Rect{-1, -1, -1, -1}, "");
            area->Repaint();
            OffsetRect(&r, toolbar.DockRect.left, toolbar.DockRect.top);
        } else {
            window->SetTipArea(RECT{-1, -1, -1, -1}, "");
            if (window->HandleAllocated()) {
                // The command springs up.
                InvalidateRect(window->Handle(), &r, FALSE);
                UpdateWindow(window->Handle());
            }
        }
        if (PtInRect(&r, p)) {
            window->ClearHot();
            const std::string identifier = command->Command;
            const std::string caption = command->Caption;
            FireCommand(*window, identifier, caption);
            SyntheticMouseMove();
        }
        return;
    }

    tbCommand* hot = toolbar.HotCommand;
    // A disabled menu item is never drawn hot: releasing over it fires nothing and the menu
    // stays open.
    if (toolbar.Menu && hot && !hot->Edit && !hot->Toggle && hot->SubToolbar.empty() && hot->Enabled) {
        const std::string identifier = hot->Command;
        const std::string caption = hot->Caption;
        if (Transient(toolbar)) {
            window->Hide();
            window->SetCursorShape(IDC_ARROW);
            window->ReleaseMouse();
            toolbar.Captured = false;
        }
        window->ClearHot();
        FireCommand(*window, identifier, caption);
        SyntheticMouseMove();
    }
}

bool ToggleCommand(TfrmTB& window, tbCommand& command, std::optional<CommandSource> source) {
    command.Down = !command.Down;
    if (ToolbarSite* site = window.Site()) Accessibility().CommandStateChanged(site->SiteToolbars(), command);
    const std::string identifier = command.Command;
    const std::string caption = command.Caption;
    return FireCommand(window, identifier, caption, source);
}

bool FireCommand(TfrmTB& window, const std::string& identifier, const std::string& caption,
                 std::optional<CommandSource> source) {
    const tbToolbar* shown = window.Toolbar();
    const CommandSource how = source                           ? *source
                              : window.KeyboardPress           ? CommandSource::Keyboard
                              : shown && IsPopupMenu(*shown)   ? CommandSource::Menu
                                                               : CommandSource::Click;
    if (window.Destroying()) return false;
    ToolbarSite* site = window.Site();
    if (!site) return true;
    // What fires is settled before the first handler runs: a handler may change the catalogue.
    struct Match {
        std::string category;
        tbCommand* command;
        bool down;
    };
    std::vector<Match> matches;
    for (const auto& category : site->SiteToolbars().Categories->Items)
        for (const auto& command : category->Commands)
            if (command->Command == identifier && command->Caption == caption)
                matches.push_back({category->Name, command.get(), command->Down});
    // A handler may free the toolbar windows (Revert) or even the manager: neither is touched
    // again once it is gone.
    const std::weak_ptr<const bool> windowLife = window.Life();
    const std::weak_ptr<const bool> siteLife = site->SiteLife();
    struct UpdateScope {
        ToolbarSite* site;
        const std::weak_ptr<const bool>& life;
        ~UpdateScope() {
            if (!life.expired()) site->EndUpdate();
        }
    } update{site, siteLife};
    site->BeginUpdate();
    for (const Match& match : matches) {
        site->CommandSelected(match.category, identifier, caption, match.down, how);
        if (windowLife.expired() || siteLife.expired()) return false;
        // A hidden popup gives the capture up for good.
        if (window.Visible()) window.CaptureMouse();
        site->RefreshCommand(match.command, false);
    }
    return true;
}

void SyntheticPress() {
    // The press being passed on was taken from the input queue; its release may be queued behind
    // it already (a quick click), and would then reach the window under the pointer before the
    // press put back. Such a release is taken out and put back after the press, so that the
    // window gets the whole click; otherwise the user's own release follows the press.
    MSG release;
    bool released = PeekMessageW(&release, nullptr, WM_LBUTTONUP, WM_LBUTTONUP, PM_REMOVE) != FALSE;
    // A release still on its way to the queue (a busy system) has already let the button up: the
    // click is whole then too. The release itself reaches the window under the pointer first,
    // a release without a press, which changes nothing.
    const int button = GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
    if (!released && (GetAsyncKeyState(button) & 0x8000) == 0) released = true;
    INPUT inputs[2]{};
    inputs[0].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[1].type = INPUT_MOUSE;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    const UINT count = released ? 2 : 1;
    if (SendInput(count, inputs, sizeof inputs[0]) != count)
        WriteTrace("SendInput failed: " + std::to_string(GetLastError()));
}

}  // namespace kestrel
