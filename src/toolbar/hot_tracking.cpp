// Hot tracking: the command under the pointer, the cursor shape and tip area it brings, the
// sub-menus a hover opens (after a pause, cascade.cpp), and a move handed on up the popup chain.
#include "toolbar/pointer.h"

#include "model/hit_test.h"
#include "model/win/gdi_canvas.h"
#include "toolbar/capture_window.h"
#include "toolbar/edit_field.h"
#include "toolbar/toolbar_holder.h"
#include "toolbar/toolbar_window.h"

namespace kestrel {
namespace {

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
            auto* area = HolderOf(pt);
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
        SendMessageW(target, WM_MOUSEMOVE, m.Keys, PointParam(c.x, c.y));
        return true;
    }
    return false;
}

}  // namespace

void MouseMove(tbToolbar& toolbar, const MouseMessage& m, ToolbarHolder* area, std::optional<HWND> capture) {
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
                SendMessageW(sub->Handle(), WM_MOUSEMOVE, 0, PointParam(c.x, c.y));
                return;
            }
            if (sub) {
                window->timMouseNoMove.SetEnabled(false);
                const bool other = !toolbar.HotCommand || toolbar.HotCommand->SubToolbar != sub->Toolbar()->Name;
                if (other && !(p.x == 0 && p.y == 0)) {
                    window->CloseSubPopup();
                    if (!toolbar.Menu && toolbar.HotCommand && !toolbar.HotCommand->SubToolbar.empty())
                        window->timMouseNoMove.Restart();
                }
                window->timMouseNoMove.SetInterval(1);
            } else {
                // The menu-bar mode: once a sub-toolbar was opened, the others open at once.
                window->timMouseNoMove.SetInterval(1);
                window->timMouseNoMove.Restart();
            }
        }

        if (IsPopupMenu(toolbar) && !window->SubPopup) {
            if (!toolbar.HotCommand || toolbar.HotCommand->SubToolbar.empty())
                window->timMouseNoMove.SetEnabled(false);
            else if (!IgnoringMouseMoves())
                window->timMouseNoMove.Restart();
        }
    } catch (...) {
        // The hot state stays as far as it got.
    }
}

void TrackCursor(TfrmTB& window, tbCommand*& hot, int x0, ToolbarHolder* area, int px, int py, int y0) {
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
        SendMessageW(under, WM_MOUSEMOVE, 0, PointParam(client.x, client.y));
    else
        PostMessageW(under, WM_MOUSEMOVE, 0, PointParam(client.x, client.y));
}

}  // namespace kestrel
