// The pointer over a dock area: hot tracking of the docked toolbars with the area holding the
// capture while the pointer is over it, presses and releases handed to the toolbars' pointer
// handling (points relative to DockRect), and a docked toolbar dragged out by its grip.
#include <windows.h>

#include <string>

#include "dock/dock_area.h"
#include "model/edit_geometry.h"
#include "model/hit_test.h"
#include "model/win/gdi_canvas.h"
#include "platform/system_cursor.h"
#include "toolbar/command_drop.h"
#include "toolbar/capture_window.h"
#include "toolbar/edit_field.h"
#include "toolbar/keyboard.h"
#include "toolbar/pointer.h"
#include "toolbar/program_state.h"
#include "toolbar/toolbar_family.h"
#include "toolbar/toolbar_menus.h"
#include "toolbar/toolbar_site.h"
#include "toolbar/toolbar_window.h"

namespace kestrel {

namespace {

bool Contains(const Rect& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// A point of the area in the toolbar's own coordinates: relative to its DockRect, in along/across
// form for a vertical toolbar.
Point ToolbarPoint(const tbToolbar& t, POINT p) {
    const int x = p.x - t.DockRect.left;
    const int y = p.y - t.DockRect.top;
    return t.Vertical ? Point{y, x} : Point{x, y};
}

// Detaches, hides and forgets the open sub-popup of a docked toolbar's window; its timer stops
// unless told to go on.
void DropSubPopup(TfrmTB& window, bool keepTimer) {
    if (TfrmTB* sub = window.SubPopup) {
        // Keys in the menu come back to the area, which holds the bar the menu dropped from.
        if (sub->ChainHasKeys() && platform::Application::ThreadInForeground())
            if (auto* area = dynamic_cast<TToolbarDockArea*>(window.Toolbar()->DockArea)) area->SetFocus();
        sub->ParentPopup = nullptr;
        window.SubPopup = nullptr;
        sub->Hide();
    }
    window.timMouseNoMove.SetInterval(1);
    if (!keepTimer) window.timMouseNoMove.SetEnabled(false);
}

// The site of the area's toolbars (their manager), for whether the application is active.
ToolbarSite* SiteOf(const std::vector<tbToolbar*>& toolbars) {
    for (tbToolbar* t : toolbars)
        if (TfrmTB* w = WindowOf(*t)) return w->Site();
    return nullptr;
}

// The menus of a docked toolbar's family; none without its window.
ToolbarMenus* MenusOf(const tbToolbar& toolbar) {
    TfrmTB* w = WindowOf(toolbar);
    return w ? w->Family().Menus() : nullptr;
}

}  // namespace

void TToolbarDockArea::OnMouseMove(WPARAM keys, POINT p) {
    ToolbarSite* site = SiteOf(DockedToolbars);
    if ((site && !site->ApplicationActive()) || IgnoringMouseMoves()) return;
    TrackPointer(keys, p);
}

void TToolbarDockArea::TrackPointer(WPARAM keys, POINT p) {
    tbToolbar* previous = HotToolbar;
    const tbCommand* previousHot = previous ? previous->HotCommand : nullptr;
    if (PressedToolbar) {
        PressedMove(*PressedToolbar, this);
        return;
    }
    POINT screen = p;
    ClientToScreen(handle_, &screen);
    const bool over = WindowFromPoint(screen) == handle_;
    if (GetCapture() != handle_) {
        InvalidateArea(tipArea_);
        SetCapture(handle_);
    }
    tbToolbar* t = nullptr;
    if (!over) {
        // The pointer left the area: the capture goes, an open menu of a docked bar takes the move.
        ReleaseCapture();
        PressedToolbar = nullptr;
        for (tbToolbar* d : DockedToolbars) {
            TfrmTB* w = WindowOf(*d);
            TfrmTB* sub = w ? w->SubPopup : nullptr;
            if (sub && sub->HandleAllocated() && WindowFromPoint(screen) == sub->Handle()) {
                POINT c = screen;
                ScreenToClient(sub->Handle(), &c);
                SendMessageW(sub->Handle(), WM_MOUSEMOVE, keys, PointParam(c.x, c.y));
                return;
            }
        }
        SetTipArea(Rect{0, 0, 0, 0}, "");
        HotToolbar = nullptr;
        CloseSubPopups();
    } else {
        for (tbToolbar* d : DockedToolbars)
            if (Contains(d->DockRect, p)) {
                t = d;
                break;
            }
    }

    if (t) {
        HotToolbar = t;
        t->HitPoint = ToolbarPoint(*t, p);
        GdiTextMeasurer canvas(CanvasDC());
        t->HotCommand = CommandFromPoint(*t, canvas, t->HitPoint, false);
        // The chevron covers the commands under it: none of them is hot there.
        if (t->HotCommand && ChevronAt(p)) t->HotCommand = nullptr;
        tbCommand* hot = t->HotCommand;
        LPCSTR cursor = IDC_ARROW;
        if (hot) {
            const int w = hot->Width(canvas, t->Menu, t->Docked);
            const int left = t->DockRect.left + (t->Vertical ? t->HitPoint.y : t->HitPoint.x);
            const int top = t->DockRect.top + (t->Vertical ? t->HitPoint.x : t->HitPoint.y);
            SetTipArea(t->Vertical ? Rect{left, top, left + 28, top + w + 1} : Rect{left, top, left + w, top + 28},
                       hot->Hint);
            if (hot->Edit && hot->Enabled && !hot->ReadOnly &&
                IsInEditArea(*t, Rect{t->HitPoint.x, t->HitPoint.y, t->HitPoint.x + w,
                                      t->HitPoint.y + (t->Menu || t->MainMenu ? 19 : 24)},
                             *hot, ToolbarPoint(*t, p)))
                cursor = IDC_IBEAM;
        } else {
            SetTipArea(Rect{0, 0, 0, 0}, "");
        }
        SetCursor(platform::SystemCursor(cursor));
        if (previous) {
            if (TfrmTB* w = WindowOf(*previous); w && w->SubPopupOpen) {
                // A menu dropped from the bar: the item under the pointer opens its own at once.
                w->timMouseNoMove.SetInterval(1);
                w->timMouseNoMove.SetEnabled(true);
                if (w->SubPopup && (previous != t || previousHot != hot)) {
                    if (!hot)
                        DropSubPopup(*w, false);
                    else if (!hot->SubToolbar.empty() && hot->SubToolbar != w->SubPopup->Toolbar()->Name)
                        DropSubPopup(*w, true);
                }
            }
            if (previous != t) {
                previous->HotCommand = nullptr;
                previous->Moving = false;
                previous->MouseInside = false;
            }
        }
        t->MouseInside = true;
        PaintNow();
        return;
    }

    HotToolbar = nullptr;
    SetCursor(platform::SystemCursor(IDC_ARROW));
    if (previous) {
        if (TfrmTB* w = WindowOf(*previous); w && w->SubPopup) DropSubPopup(*w, false);
        previous->HotCommand = nullptr;
        previous->Moving = false;
        previous->MouseInside = false;
    }
    Repaint();
}

void TToolbarDockArea::OnLeftDown(WPARAM keys, POINT p) {
    POINT screen = p;
    ClientToScreen(handle_, &screen);
    if (!GetCapture()) SyntheticMouseMove();
    if (tbToolbar* owner = ToolbarProgram().EditOwner) {
        MouseMessage m{keys, p.x, p.y};
        if (Holds(owner)) {
            m.X -= owner->DockRect.left;
            m.Y -= owner->DockRect.top;
        }
        if (ForwardToEditor(*owner, WM_LBUTTONDOWN, m, Holds(owner) ? this : nullptr)) return;
        if (EditorVisible(*owner))
            CloseEditor(*owner);
        else if (DropDownVisible())
            CloseDropDown();
        SyntheticMouseMove();
    }

    if (WindowFromPoint(screen) == handle_) {
        // The chevron of a cut toolbar drops down the commands that do not fit.
        if (const std::optional<Chevron> chevron = ChevronAt(p); chevron && !chevron->toolbar->Customising) {
            if (ToolbarMenus* menus = MenusOf(*chevron->toolbar)) menus->OpenChevronMenu(*this, *chevron->toolbar, chevron->strip);
            return;
        }
        tbToolbar* t = HotToolbar;
        if (t) {
            PressedToolbar = t->Customising ? nullptr : t;
            if (t->HotCommand) {
                MouseDown(*t, MouseMessage{keys, p.x - t->DockRect.left, p.y - t->DockRect.top}, this);
            } else if (TfrmTB* window = WindowOf(*t)) {
                // The grip or free space: the toolbar is dragged out, its window under the pointer
                // at the same place along it and 6 pixels into its strip.
                ReleaseCapture();
                const int dw = t->DockRect.Width();
                const int dh = t->DockRect.Height();
                const int dx = dw > 0 ? (p.x - t->DockRect.left) * window->Width() / dw : 0;
                const int dy = dh > 0 ? (p.y - t->DockRect.top) * window->Height() / dh : 0;
                const POINT at = t->Vertical ? POINT{screen.x - 6, screen.y - dy} : POINT{screen.x - dx, screen.y - 6};
                SetWindowPos(window->Handle(), nullptr, at.x, at.y, 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
                PressedToolbar = nullptr;
                t->Moving = true;
                SendMessageW(window->Handle(), WM_SYSCOMMAND, SC_MOVE | HTCAPTION, PointParam(screen.x, screen.y));
                return;
            }
        }
    } else {
        // A press outside, seen through the capture: it belongs to the window under the pointer.
        ReleaseCapture();
        CloseSubPopups();
        if (tbToolbar* t = HotToolbar) {
            if (TfrmTB* w = WindowOf(*t)) w->ReturnFocus();
            t->HotCommand = nullptr;
            HotToolbar = nullptr;
        }
        Repaint();
        SyntheticPress();
    }
    InvalidateArea(tipArea_);
    PaintNow();
}

void TToolbarDockArea::OnLeftUp(WPARAM keys, POINT p) {
    tbToolbar* t = PressedToolbar ? PressedToolbar : HotToolbar;
    if (t) MouseUp(*t, MouseMessage{keys, p.x, p.y}, this);
    PressedToolbar = nullptr;
}

void TToolbarDockArea::OnRightUp() { ContextMenu(nullptr); }

void TToolbarDockArea::ContextMenu(const POINT* keys) {
    tbToolbar* t = HotToolbar;
    TfrmTB* window = t ? WindowOf(*t) : nullptr;
    auto* host = dynamic_cast<platform::Form*>(Owner());
    if (DockedToolbars.empty() || !window || !host || t->IsContextMenu) return;
    window->ContextToolbar = t;
    window->ContextCommand = t->HotCommand;
    window->ContextPoint = t->HitPoint;
    window->ContextGroup = t->HitGroup;
    window->ContextIndex = t->HitIndex;
    if (!t->Customising) {
        TfrmTB* first = WindowOf(*DockedToolbars.front());
        ToolbarMenus* menus = first && first->Site() ? first->Family().Menus() : nullptr;
        // From the keyboard the bar keeps its hot command for the keys that come back to it.
        if (!keys) window->ClearHot();
        if (menus) menus->ShowToolbarsMenu(*host, keys);
        return;
    }
    const bool firstCommand = t->Groups && !t->Groups->empty() && t->Groups->front()->Count() > 0 &&
                              (*t->Groups->front())[0] == window->ContextCommand;
    if (window->ContextCommand && !firstCommand) {
        // From the keyboard the bar keeps its hot command for the keys that come back to it.
        if (!keys) window->ClearHot();
        if (ToolbarMenus* menus = MenusOf(*t)) menus->ShowCommandMenu(*host, *t, keys);
    }
}

void TToolbarDockArea::OnKeyDown(WPARAM key) {
    TfrmTB* window = HotToolbar ? WindowOf(*HotToolbar) : nullptr;
    // Without a hot toolbar the key is dropped.
    if (window) FormKeyDown(*window, key, GetKeyState(VK_SHIFT) < 0);
}

void TToolbarDockArea::CloseSubPopups() {
    for (tbToolbar* d : DockedToolbars) {
        TfrmTB* w = WindowOf(*d);
        if (!w || !w->SubPopupOpen) continue;
        DropSubPopup(*w, false);
        w->SubPopupOpen = false;
    }
}

// A command drag of the customise dialog: the docked toolbar under the point answers and takes
// the drop; between toolbars nothing does. Leaving the area removes the insertion caret.
bool TToolbarDockArea::CommandDragOver(platform::Control& source, POINT p, platform::DragState state) {
    if (state == platform::DragState::Leave) {
        KillInsertionCaret(handle_);
        return false;
    }
    for (tbToolbar* t : DockedToolbars)
        if (Contains(t->DockRect, p))
            if (auto* window = dynamic_cast<TfrmTB*>(t->Window)) return ToolbarDragOver(*window, source, ToolbarPoint(*t, p));
    return false;
}

void TToolbarDockArea::CommandDragDrop(platform::Control& source, POINT p) {
    for (tbToolbar* t : DockedToolbars)
        if (Contains(t->DockRect, p)) {
            if (auto* window = dynamic_cast<TfrmTB*>(t->Window)) ToolbarDragDrop(*window, source, ToolbarPoint(*t, p));
            return;
        }
}

}  // namespace kestrel
