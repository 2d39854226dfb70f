#include "toolbar/pointer.h"

#include <windowsx.h>

#include <vector>

#include "accessibility/win_events.h"
#include "dock/dock_area.h"
#include "manager/shared_objects.h"
#include "manager/toolbar_manager.h"
#include "model/diagnostics.h"
#include "model/hit_test.h"
#include "model/win/gdi_canvas.h"
#include "platform/drag_detect.h"
#include "toolbar/capture_window.h"
#include "toolbar/edit_field.h"
#include "toolbar/keyboard.h"
#include "toolbar/toolbar_window.h"

namespace kestrel {
namespace {


// A transient popup: it closes with its parent and on a click outside.
bool Transient(const tbToolbar& t) { return t.CaptionStyle == 0 || t.CaptionStyle == 1; }


void Restart(platform::Timer& timer) {
    timer.SetEnabled(false);
    timer.SetEnabled(true);
}


// The rectangle a pressed command is drawn down in, toolbar coordinates.
RECT PressRect(const tbToolbar& toolbar, const tbCommand& command, TextMeasurer& canvas) {
    const int w = command.Width(canvas, toolbar.Menu, toolbar.Docked);
    const int h = PressHeight(toolbar);
    const Point& p = toolbar.PressedPoint;
    if (toolbar.Vertical) return RECT{p.y, p.x, p.y + h, p.x + w};
    return RECT{p.x, p.y, p.x + w, p.y + h};
}

// Repaints a toolbar at once: its dock area when given, else its window.
void RepaintNow(TfrmTB& window, TToolbarDockArea* area) {
    if (area) {
        area->Repaint();
        area->PaintNow();
    } else {
        window.Repaint();
        if (window.HandleAllocated()) UpdateWindow(window.Handle());
    }
}

// False when the handler freed the window: the caller stops at once.
bool FireToggle(TfrmTB& window, tbCommand& command, TToolbarDockArea* area) {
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
        if (TfrmMouse* capture = CaptureWindow()) capture->SizeFromFar = hit == HTRIGHT || hit == HTBOTTOM;
        const WPARAM edge = hit == HTLEFT ? WMSZ_LEFT : hit == HTRIGHT ? WMSZ_RIGHT : hit == HTTOP ? WMSZ_TOP : WMSZ_BOTTOM;
        SendMessageA(window.Handle(), WM_SYSCOMMAND, SC_SIZE | edge, PointParam(screen.x, screen.y));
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
    SendMessageA(window.Handle(), WM_SYSCOMMAND, SC_MOVE | HTCAPTION, PointParam(screen.x, screen.y));
    return true;
}

void UpdateDragArea(TfrmTB& window, tbToolbar& toolbar, int y) {
    bool over = false;
    if (toolbar.CaptionStyle == 1)
        over = toolbar.MouseInside && !toolbar.HotCommand && 1 < y && y < 19;
    else if (toolbar.CaptionStyle == 2 || toolbar.Customising)
        over = toolbar.MouseInside && !toolbar.HotCommand;
    if (over != window.OverDragArea) {
        window.OverDragArea = over;
        // The tear-off strip shows whether the pointer is over it.
        if (toolbar.CaptionStyle == 1 && window.HandleAllocated()) {
            RECT strip{0, 0, window.Width(), 19};
            InvalidateRect(window.Handle(), &strip, FALSE);
        }
    }
}

// Passes the move on to the first ancestor popup under the pointer; true when one took it.
bool HandToAncestor(TfrmTB& window, const MouseMessage& m, POINT screen, HWND under) {
    for (TfrmTB* p = window.ParentPopup; p; p = p->ParentPopup) {
        tbToolbar& pt = *p->Toolbar();
        HWND target = nullptr;
        if (pt.Docked) {
            auto* area = dynamic_cast<TToolbarDockArea*>(pt.DockArea);
            if (area && area->HandleAllocated() && under == area->Handle()) {
                POINT c = screen;
                ScreenToClient(area->Handle(), &c);
                const RECT dock{pt.DockRect.left, pt.DockRect.top, pt.DockRect.right, pt.DockRect.bottom};
                if (PtInRect(&dock, c)) target = area->Handle();
            }
        } else if (p->HandleAllocated() && under == p->Handle()) {
            target = p->Handle();
        }
        if (!target) continue;
        window.SetCursorShape(IDC_ARROW);
        window.ReleaseMouse();
        POINT c = screen;
        ScreenToClient(target, &c);
        SendMessageA(target, WM_MOUSEMOVE, m.Keys, PointParam(c.x, c.y));
        return true;
    }
    return false;
}

}  // namespace

POINT ToolbarToScreen(const tbToolbar& toolbar, TfrmTB& window, TToolbarDockArea* area, Point p) {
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

void MouseMove(tbToolbar& toolbar, const MouseMessage& m, TToolbarDockArea* area, std::optional<HWND> capture) {
    TfrmTB* window = WindowOf(toolbar);
    if (!window) return;
    try {
        const Point p{m.X, m.Y};
        const POINT screen = ToolbarToScreen(toolbar, *window, area, p);
        const HWND under = WindowFromPoint(screen);
        toolbar.Moving = false;
        toolbar.Captured = window->HandleAllocated() && (capture ? *capture : GetCapture()) == window->Handle();
        if (toolbar.EditCommand && ForwardToEditor(toolbar, WM_MOUSEMOVE, m, area)) {
            window->ClearHot(true);
            return;
        }
        if (window->CloseArmed) {
            std::optional<RECT> box = window->CloseBox();
            POINT q{p.x, p.y};
            const bool inside = box && PtInRect(&*box, q);
            if (inside != window->CloseHot) {
                window->CloseHot = inside;
                window->Repaint();
            }
            return;
        }
        if (toolbar.PressedCommand) {
            PressedMove(toolbar, area);
            return;
        }
        tbCommand* previous = toolbar.HotCommand;
        toolbar.MouseInside = window->HandleAllocated() && under == window->Handle();

        if (IgnoringMouseMoves() || !toolbar.MouseInside)
            window->timMouseNoMove.SetEnabled(false);
        else if (IsPopupMenu(toolbar) && !window->SubPopup)
            window->timMouseNoMove.SetEnabled(true);

        if (!toolbar.Captured && toolbar.MouseInside) {
            window->CaptureMouse();
            toolbar.Captured = true;
            window->RefreshOrQueue();
        }

        if (toolbar.MouseInside || toolbar.EditCommand) {
            toolbar.HitPoint = p;
            GdiTextMeasurer canvas(window->CanvasDC());
            toolbar.HotCommand = CommandFromPoint(toolbar, canvas, toolbar.HitPoint, toolbar.Menu);
            TrackCursor(*window, toolbar.HotCommand, toolbar.HitPoint.x, area, m.X, m.Y, toolbar.HitPoint.y);
        } else {
            const bool popupMenu = toolbar.Menu && toolbar.CaptionStyle != 2;
            // A popup keeps the capture, so that it sees a click outside itself.
            if (!toolbar.PressedCommand && (toolbar.Customising || (!window->ParentPopup && !popupMenu))) {
                window->SetCursorShape(IDC_ARROW);
                window->ReleaseMouse();
                toolbar.Captured = false;
            }
            if (window->SubPopupOpen) {
                const bool overSub = window->SubPopup && window->SubPopup->HandleAllocated() &&
                                     under == window->SubPopup->Handle();
                if (!overSub) {
                    window->SubPopupOpen = false;
                    window->CloseSubPopup();
                }
            }
            toolbar.HotCommand = nullptr;
            window->SetTipArea(RECT{0, 0, 0, 0}, "");
        }

        UpdateDragArea(*window, toolbar, m.Y);

        if (HandToAncestor(*window, m, screen, under)) return;
        if (toolbar.HotCommand == previous) return;

        if (window->SubPopupOpen) {
            TfrmTB* sub = window->SubPopup;
            if (sub && sub->HandleAllocated() && under == sub->Handle()) {
                // The item that owns the open sub-popup stays hot while the pointer is in it.
                window->SetCursorShape(IDC_ARROW);
                window->ReleaseMouse();
                toolbar.HotCommand = previous;
                if (previous) {
                    GdiTextMeasurer canvas(window->CanvasDC());
                    const int w = IsPopupMenu(toolbar) ? window->Width()
                                                     : previous->Width(canvas, toolbar.Menu, toolbar.Docked);
                    window->SetTipArea(RECT{toolbar.HitPoint.x, toolbar.HitPoint.y, toolbar.HitPoint.x + w,
                                            toolbar.HitPoint.y + 23},
                                       previous->Hint);
                }
                // The sub-popup takes over at the pointer's real place: a fixed point such as
                // its corner may lie over its parent or another window where they overlap.
                POINT c = screen;
                ScreenToClient(sub->Handle(), &c);
                SendMessageA(sub->Handle(), WM_MOUSEMOVE, 0, PointParam(c.x, c.y));
                return;
            }
            if (sub) {
                window->timMouseNoMove.SetEnabled(false);
                const bool other = !toolbar.HotCommand || toolbar.HotCommand->SubToolbar != sub->Toolbar()->Name;
                if (other && !(p.x == 0 && p.y == 0)) {
                    window->CloseSubPopup();
                    if (!toolbar.Menu && toolbar.HotCommand && !toolbar.HotCommand->SubToolbar.empty())
                        Restart(window->timMouseNoMove);
                }
                window->timMouseNoMove.SetInterval(1);
            } else {
                // The menu-bar mode: once a sub-toolbar was opened, the others open at once.
                window->timMouseNoMove.SetInterval(1);
                Restart(window->timMouseNoMove);
            }
        }

        if (IsPopupMenu(toolbar) && !window->SubPopup) {
            if (!toolbar.HotCommand || toolbar.HotCommand->SubToolbar.empty())
                window->timMouseNoMove.SetEnabled(false);
            else if (!IgnoringMouseMoves())
                Restart(window->timMouseNoMove);
        }
    } catch (...) {
        // The hot state stays as far as it got.
    }
}

void TrackCursor(TfrmTB& window, tbCommand*& hot, int x0, TToolbarDockArea* area, int px, int py, int y0) {
    tbToolbar& toolbar = *window.Toolbar();
    const int W = window.Width();
    const int H = window.Height();
    LPCSTR shape = IDC_ARROW;
    if (!area && !toolbar.Docked && !toolbar.Menu) {
        if ((px > W - 3 && px < W) || (px > 0 && px < 3)) {
            shape = IDC_SIZEWE;
            hot = nullptr;
        } else if ((py > H - 3 && py < H) || (py > 0 && py < 3)) {
            shape = IDC_SIZENS;
            hot = nullptr;
        }
    }
    if (!hot) {
        if (area)
            area->SetTipArea(Rect{0, 0, 0, 0}, "");
        else
            window.SetTipArea(RECT{0, 0, 0, 0}, "");
        if (toolbar.CaptionStyle == 1 && px > 0 && px < W && py > 0 && py < 10)
            window.SetTipArea(RECT{0, 0, W, 10}, "Drag here to make this menu float");
    } else {
        GdiTextMeasurer canvas(window.CanvasDC());
        const int w = hot->Width(canvas, toolbar.Menu, toolbar.Docked);
        RECT r{x0, y0, x0 + w, y0 + 19};
        if (IsPopupMenu(toolbar)) r.right = W;
        if (area) {
            area->SetTipArea(Rect{r.left, r.top, r.right, r.bottom}, hot->Hint);
        } else {
            window.SetTipArea(r, hot->Hint, true);
        }
        if (hot->Edit && !toolbar.Customising && hot->Enabled && !hot->ReadOnly &&
            InEditArea(toolbar, *hot, Point{px, py}))
            shape = IDC_IBEAM;
    }
    window.SetCursorShape(shape);
}

tbToolbar* FindToolbar(TfrmTB& window, const std::string& name) {
    TToolbarManager* manager = window.Manager();
    return manager ? manager->Toolbars.Find(name) : nullptr;
}

void OpenSubToolbar(TfrmTB& window) {
    window.timMouseNoMove.SetEnabled(false);
    // Asked for from the keyboard, the menu takes the keys and its first command is hot.
    const bool fromKeys = window.SubPopupFromKeys || IgnoringMouseMoves();
    window.SubPopupFromKeys = false;
    tbToolbar& toolbar = *window.Toolbar();
    tbCommand* hot = toolbar.HotCommand;
    TToolbarManager* manager = window.Manager();
    if (!hot || hot->SubToolbar.empty() || !manager || window.SubPopup) return;
    tbToolbar* sub = FindToolbar(window, hot->SubToolbar);
    if (!sub) return;
    auto* subWindow = WindowOf(*sub);
    const int subWidth = subWindow ? subWindow->Width() : sub->WindowWidth;
    const int subHeight = subWindow ? subWindow->Height() : sub->WindowHeight;

    POINT a{toolbar.HitPoint.x, toolbar.HitPoint.y};
    RECT r{0, 0, 0, 0};
    auto* area = dynamic_cast<TToolbarDockArea*>(toolbar.DockArea);
    if (toolbar.Docked && area && area->HandleAllocated()) {
        if (toolbar.Vertical) std::swap(a.x, a.y);
        a.x += toolbar.DockRect.left;
        a.y += toolbar.DockRect.top;
        ClientToScreen(area->Handle(), &a);
        GetWindowRect(area->Handle(), &r);
        OffsetRect(&r, toolbar.DockRect.left, toolbar.DockRect.top);
        r.right = r.left + toolbar.DockRect.Width();
        r.bottom = r.top + toolbar.DockRect.Height();
    } else {
        ClientToScreen(window.Handle(), &a);
        GetWindowRect(window.Handle(), &r);
    }
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    const int rw = r.right - r.left;
    if (IsPopupMenu(toolbar) || toolbar.Vertical) {
        // Sideways: to the right of the item, or to its left at the screen's edge.
        a.x += rw - 7;
        a.y -= 2;
        if (a.y + subHeight > screenHeight) a.y = a.y - subHeight + 21;
        if (a.x + subWidth > screenWidth) a.x = a.x - (rw - 7) - subWidth;
    } else {
        // Downwards: below the item, or above it at the screen's bottom.
        const int step = toolbar.Menu || toolbar.MainMenu ? 19 : 22;
        a.y += step;
        if (a.y + subHeight > screenHeight) a.y = a.y - step - subHeight;
    }
    const int kind = sub->CaptionStyle == 1 || sub->CaptionStyle == 2 ? 1 : 0;
    window.SubPopup = manager->PopupToolbarAt(sub->Name, a.x, a.y, kind, &window);
    if (!window.SubPopup) {
        if (!toolbar.Docked) window.Repaint();
        return;
    }
    window.SubPopupOpen = true;
    // The hint of the item gives way to its menu.
    if (toolbar.Docked && area)
        area->UpdateTooltip();
    else
        window.UpdateTooltip();
    // Opened from the keyboard: the menu takes the keys, and its first command is hot.
    if (fromKeys) FirstCommandHot(*window.SubPopup);
    if (!toolbar.Docked && !toolbar.Menu) window.Repaint();
}

void MouseDown(tbToolbar& toolbar, const MouseMessage& m, TToolbarDockArea* area) {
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
        if (Shared().BeginCommandDrag) Shared().BeginCommandDrag(*window, command);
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
            Restart(window->timMouseNoMove);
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
                auto* parentArea = pt.Docked ? dynamic_cast<TToolbarDockArea*>(pt.DockArea) : nullptr;
                HWND target = parentArea ? (parentArea->HandleAllocated() ? parentArea->Handle() : nullptr)
                                         : parent->Handle();
                if (target) {
                    POINT c = screen;
                    ScreenToClient(target, &c);
                    SendMessageA(target, WM_LBUTTONDOWN, m.Keys, PointParam(c.x, c.y));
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

void PressedMove(tbToolbar& toolbar, TToolbarDockArea* area) {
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

void MouseUp(tbToolbar& toolbar, const MouseMessage& m, TToolbarDockArea* area) {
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

bool ToggleCommand(TfrmTB& window, tbCommand& command) {
    command.Down = !command.Down;
    if (TToolbarManager* manager = window.Manager()) access::CommandStateChanged(manager->Toolbars, command);
    const std::string identifier = command.Command;
    const std::string caption = command.Caption;
    return FireCommand(window, identifier, caption);
}

bool FireCommand(TfrmTB& window, const std::string& identifier, const std::string& caption) {
    if (window.Destroying()) return false;
    TToolbarManager* manager = window.Manager();
    if (!manager) return true;
    // What fires is settled before the first handler runs: a handler may change the catalogue.
    struct Match {
        std::string category;
        tbCommand* command;
        bool down;
    };
    std::vector<Match> matches;
    for (const auto& category : manager->Categories.Items)
        for (const auto& command : category->Commands)
            if (command->Command == identifier && command->Caption == caption)
                matches.push_back({category->Name, command.get(), command->Down});
    // A handler may free the toolbar windows (Revert) or even the manager: neither is touched
    // again once it is gone.
    const std::weak_ptr<const bool> windowLife = window.Life();
    const std::weak_ptr<const bool> managerLife = manager->Life();
    struct UpdateScope {
        TToolbarManager* manager;
        const std::weak_ptr<const bool>& life;
        ~UpdateScope() {
            if (!life.expired()) manager->EndUpdate();
        }
    } update{manager, managerLife};
    manager->BeginUpdate();
    for (const Match& match : matches) {
        if (manager->OnCommandSelected)
            manager->OnCommandSelected(manager, match.category, identifier, caption, match.down);
        if (windowLife.expired() || managerLife.expired()) return false;
        // A hidden popup gives the capture up for good.
        if (window.Visible()) window.CaptureMouse();
        manager->RefreshCommand(match.command, false);
    }
    return true;
}

void SyntheticMouseMove() {
    POINT cursor{0, 0};
    if (!GetCursorPos(&cursor)) return;
    HWND under = WindowFromPoint(cursor);
    if (!under) return;
    POINT client = cursor;
    ScreenToClient(under, &client);
    DWORD process = 0;
    GetWindowThreadProcessId(under, &process);
    // Windows of other programs get it posted: their state is not ours to wait for.
    if (process == GetCurrentProcessId())
        SendMessageA(under, WM_MOUSEMOVE, 0, PointParam(client.x, client.y));
    else
        PostMessageA(under, WM_MOUSEMOVE, 0, PointParam(client.x, client.y));
}

void SyntheticPress() {
    // The press being passed on was taken from the input queue; its release may be queued behind
    // it already (a quick click), and would then reach the window under the pointer before the
    // press put back. Such a release is taken out and put back after the press, so that the
    // window gets the whole click; otherwise the user's own release follows the press.
    MSG release;
    bool released = PeekMessageA(&release, nullptr, WM_LBUTTONUP, WM_LBUTTONUP, PM_REMOVE) != FALSE;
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
