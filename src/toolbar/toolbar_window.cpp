// TfrmTB: the window made and freed, its tip area and cursor, its painting, and the mouse, right
// click and system messages it takes. Its layout and sizing are in toolbar_sizing.cpp, its place
// in a popup chain in popup_chain.cpp.
#include "toolbar/toolbar_window.h"
#include "platform/dpi.h"

#include <windowsx.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "model/repaint_geometry.h"
#include "model/win/gdi_canvas.h"
#include "platform/application.h"
#include "platform/private_messages.h"
#include "platform/system_cursor.h"
#include "toolbar/accessibility_sink.h"
#include "toolbar/paint_toolbar.h"
#include "toolbar/capture_window.h"
#include "toolbar/command_drop.h"
#include "toolbar/deferred_layout.h"
#include "toolbar/keyboard.h"
#include "toolbar/painting.h"
#include "toolbar/pointer.h"
#include "toolbar/toolbar_family.h"
#include "toolbar/toolbar_holder.h"
#include "toolbar/toolbar_menus.h"
#include "toolbar/toolbar_site.h"
#include "toolbar/window_moving.h"
#include "model/diagnostics.h"
#include "platform/wide_buffer.h"

namespace kestrel {
namespace {

int deferring = 0;  // DeferredLayouts alive

// Whether two rectangles overlap or share an edge: then one rectangle around both covers
// little else.
bool Touching(const RECT& a, const RECT& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

bool Away(const RECT& r) {
    return (r.left == -1 && r.top == -1 && r.right == -1 && r.bottom == -1) ||
           (r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0);
}

}  // namespace

DeferredLayouts::DeferredLayouts() { ++deferring; }
DeferredLayouts::~DeferredLayouts() { --deferring; }
bool DeferredLayouts::Active() { return deferring > 0; }

TfrmTB::TfrmTB(platform::Component* owner, tbToolbar& toolbar, ToolbarFamily& family, ToolbarSite* site)
    : Form(owner),
      timMouseNoMove(Create<platform::Timer>(false)),
      timerFlash(Create<platform::Timer>(false)),
      timCaretKill(Create<platform::Timer>(false)),
      toolbar_(&toolbar),
      family_(family),
      site_(site) {
    Name = toolbar_->Name;
    Border = platform::BorderStyle::None;
    ToolWindow = true;
    NoActivate = true;
    KeyPreview = true;
    SetVisible(false);
    // Keys of the window's own controls reach the key-down handler first.
    OnKeyDown = [this](WPARAM key, bool& handled) {
        FormKeyDown(*this, key, GetKeyState(VK_SHIFT) < 0);
        handled = false;
    };
    timMouseNoMove.SetEnabled(false);
    timMouseNoMove.SetInterval(200);
    timMouseNoMove.OnTimer = [this] { OpenSubToolbar(*this); };
    timerFlash.SetEnabled(false);
    timerFlash.SetInterval(200);
    timerFlash.OnTimer = [this] {
        timerFlash.SetEnabled(false);
        Flashing = false;
        RepaintWindowOrArea();
    };
    // Runs while a drag's insertion caret is shown in this toolbar (in its dock area when docked).
    timCaretKill.SetEnabled(false);
    timCaretKill.SetInterval(50);
    timCaretKill.OnTimer = [this] {
        HWND holder = handle_;
        if (toolbar_->Docked)
            if (auto* area = HolderOf(*toolbar_)) holder = area->Handle();
        POINT p;
        GetCursorPos(&p);
        if (WindowFromPoint(p) == holder) return;
        KillInsertionCaret(holder);
        timCaretKill.SetEnabled(false);
    };
    OnDragOver = [this](platform::Control& source, int x, int y, platform::DragState state, bool& accept) {
        if (state == platform::DragState::Leave) {
            accept = false;
            KillInsertionCaret(handle_);
            return;
        }
        accept = ToolbarDragOver(*this, source, Point{x, y});
    };
    OnDragDrop = [this](platform::Control& source, int x, int y) { ToolbarDragDrop(*this, source, Point{x, y}); };
    toolbar_->DockArea = nullptr;
    toolbar_->Vertical = false;
    toolbar_->InPosChange = false;
    toolbar_->Captured = false;
    toolbar_->HotCommand = nullptr;
    toolbar_->EditCommand = nullptr;
    // The host form's font (the site's; else the owner's own), 15 pixels high at 96 DPI.
    platform::Control* host = site_ ? &site_->HostForm() : dynamic_cast<platform::Control*>(owner);
    platform::FontSpec font = host ? host->GetFont() : platform::FontSpec{};
    font.Height = toolbar_->Px(15);
    // The font itself is made with the window or its drawing surface, which a hidden toolbar
    // has neither of.
    SetFontLater(font);
    bounds_ = RECT{toolbar_->Left, toolbar_->Top, toolbar_->Left + 100, toolbar_->Top + 30};
    // The window itself is made when it is first shown or asked for: most toolbars (every menu)
    // stay hidden long after the program has started, or for good. Made by the manager's start,
    // a hidden one is laid out then too and costs a record and this object until then; one
    // shown or docked from the start is laid out now, as its place depends on its size.
    if (!DeferredLayouts::Active() || toolbar_->Visible || toolbar_->DockNo != 0 || toolbar_->Docked) Relayout();
    family_.Windows.push_back(this);
}

TfrmTB::~TfrmTB() {
    destroying_ = true;
    family_.Forget(*this);
    for (TfrmTB* w : family_.Windows) {
        if (w->ParentPopup == this) w->ParentPopup = nullptr;
        if (w->SubPopup == this) {
            w->SubPopup = nullptr;
            w->SubPopupOpen = false;
        }
    }
    if (toolbar_ && toolbar_->Window == this) toolbar_->Window = nullptr;
}

void TfrmTB::EnsureLaidOut() {
    if (!fitted_) Relayout();
}

void TfrmTB::CreateHandle() {
    EnsureLaidOut();
    // No double clicks (they arrive as two presses); saved bits under the popup; on top of the host.
    CreateOwnWindow("KestrelToolbar", CS_SAVEBITS, WS_POPUP | WS_CLIPCHILDREN,
                    WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | WS_EX_TOPMOST, nullptr);
}

void TfrmTB::SetTipArea(const RECT& rect, const std::string& hint, bool paintNow) {
    const RECT before = tipArea_;
    const std::string hintBefore = tipHint_;
    if (Away(rect)) {
        tipArea_ = RECT{0, 0, 0, 0};
        tipHint_.clear();
    } else {
        tipArea_ = RECT{rect.left - 1, rect.top, rect.right, rect.top + 22};
        tipHint_ = hint;
    }
    // The carrier lies over the hot command: where it leaves and where it lands are repainted,
    // which is how a change of the hot command reaches the screen.
    if (HandleAllocated() && !EqualRect(&before, &tipArea_) && paintNow && ::IsWindowVisible(handle_)) {
        // Drawn at once on the window, without the round trips of invalidating and painting.
        platform::WindowDC window(handle_);
        RECT both;
        if (window && UnionRect(&both, &before, &tipArea_) &&
            (IsRectEmpty(&before) || IsRectEmpty(&tipArea_) || Touching(before, tipArea_))) {
            PaintRegion(window.get(), both, PaintTarget::Window);
        } else if (window) {
            if (!IsRectEmpty(&before)) PaintRegion(window.get(), before, PaintTarget::Window);
            if (!IsRectEmpty(&tipArea_)) PaintRegion(window.get(), tipArea_, PaintTarget::Window);
        }
    } else if (HandleAllocated() && !EqualRect(&before, &tipArea_)) {
        // Both places in one request to the system.
        platform::Region changed(CreateRectRgnIndirect(&before));
        platform::Region landing(CreateRectRgnIndirect(&tipArea_));
        if (changed && landing && CombineRgn(changed.get(), changed.get(), landing.get(), RGN_OR) != ERROR) {
            InvalidateRgn(handle_, changed.get(), FALSE);
        } else {
            InvalidateRect(handle_, &before, FALSE);
            InvalidateRect(handle_, &tipArea_, FALSE);
        }
    } else if (hintBefore == tipHint_) {
        return;
    }
    UpdateTooltip();
    UpdateApplicationHint();
}

void TfrmTB::UpdateApplicationHint() {
    // The application takes its hint from the window under the pointer before each mouse move
    // is handled, that is before the move has placed the carrier; a pointer that comes to rest
    // over a new command would keep the hint of the place it came from.
    // The pointer handling has just found whether the pointer is over this window, and the
    // carrier lies under it then (asking the display again costs two round trips per move).
    if (!HandleAllocated() || !::IsWindowVisible(handle_) || !toolbar_->MouseInside) return;
    const std::string hint = tipHint_.empty() ? Hint : tipHint_;
    platform::Application& app = platform::Application::Instance();
    if (hint != app.Hint()) app.SetHint(hint);
}

std::string TfrmTB::HintAt(POINT client) const { return PtInRect(&tipArea_, client) ? tipHint_ : Hint; }

void TfrmTB::UpdateTooltip() {
    // A menu dropped from here is not covered by the hint of the item it dropped from.
    if (HandleAllocated()) hintTool_.Set(handle_, tipArea_, SubPopupOpen ? std::string() : tipHint_);
}

void TfrmTB::SetCursorShape(LPCSTR shape) {
    cursorShape_ = shape;
    SetCursor(platform::SystemCursor(shape));
}

void TfrmTB::CaptureMouse() {
    if (HandleAllocated()) SetCapture(handle_);
}

void TfrmTB::ReleaseMouse() {
    if (HandleAllocated() && GetCapture() == handle_) ReleaseCapture();
}

void TfrmTB::ClearHot(bool keepHot) {
    if (!keepHot) toolbar_->HotCommand = nullptr;
    SetTipArea(RECT{-1, -1, -1, -1}, "");
    Repaint();
    if (toolbar_->Docked) {
        if (auto* area = HolderOf(*toolbar_)) {
            area->HotToolbar = nullptr;
            area->SetTipArea(Rect{-1, -1, -1, -1}, "");
            area->Repaint();
        }
    }
    if (toolbar_->CaptionStyle == 2) ReleaseMouse();
    SetCursorShape(IDC_ARROW);
}

void TfrmTB::Del() {
    try {
        tbGroups* groups = toolbar_->Groups.get();
        if (!groups) return;
        auto found = std::find_if(groups->begin(), groups->end(),
                                  [&](const std::unique_ptr<tbGroup>& g) { return g.get() == toolbar_->HitGroup; });
        if (found == groups->end()) return;
        try {
            tbGroup& group = **found;
            const int index = toolbar_->HitIndex;
            if (index < 0 || index >= static_cast<int>(group.Count())) throw std::out_of_range("HitIndex");
            group.Items.erase(group.Items.begin() + index);
            if (group.Count() == 0) {
                groups->erase(found);
                toolbar_->HitGroup = nullptr;
            }
        } catch (...) {
            ShowMessage("Error Deleting command/group from Toolbar");
            return;
        }
        try {
            Relayout();
        } catch (...) {
            ShowMessage("Error Relayouting after deleting command from Toolbar");
        }
    } catch (...) {
        ShowMessage("Error Deleting command from Toolbar");
    }
}

void TfrmTB::Paint(HDC dc) {
    RECT client{0, 0, 0, 0};
    GetClientRect(handle_, &client);
    PaintRegion(dc, client, PaintTarget::Region);
}

void TfrmTB::PaintRegion(HDC target, const RECT& region, PaintTarget kind) {
    try {
        RECT client{0, 0, 0, 0};
        GetClientRect(handle_, &client);
        const int W = client.right;
        const int H = client.bottom;
        if (W <= 0 || H <= 0) return;
        HDC buffer = Buffer.Ensure(target, W, H);
        if (!buffer) return;
        const DrawingObjects& d = Drawing();
        platform::SelectGuard font(buffer, FontHandle());
        FillRect(buffer, &region, d.FaceBrush ? d.FaceBrush : GetSysColorBrush(COLOR_BTNFACE));

        const tbToolbar& t = *toolbar_;
        const int top = CaptionHeight(t);
        const Scale px = t.Px;
        RECT origin{px(6), top + px(2), W - px(4), H};
        int s = px(22);
        if (t.Menu) {
            origin = RECT{px(3), top, W - px(4), H};
            s = px(19);
        } else if (t.MainMenu) {
            s = px(19);
        }
        ToolbarPaintState state;
        POINT cursor{0, 0};
        // Only a pressed command looks at the pointer; asking for it costs a trip to the display.
        if (t.PressedCommand && GetCursorPos(&cursor) && ScreenToClient(handle_, &cursor))
            state.Pointer = Point{cursor.x, cursor.y};
        state.SubPopupOpen = SubPopupOpen;
        state.Flashing = Flashing;
        state.HidePrefixes = !MnemonicsShown(*this);
        GdiTextMeasurer canvas(CanvasDC(), px);
        int width = 0;
        int height = 0;
        PaintToolbar(*toolbar_, buffer, region, origin, s, nullptr, canvas, state, width, height);

        // The frame is at most 4 pixels wide and the strip lies above `top`: a region inside both
        // (such as the cells of a hot-tracking move) leaves them as they are.
        const RECT inside{4, top, W - 4, H - 4};
        RECT reached;
        const bool edgesReached = !(IntersectRect(&reached, &region, &inside) && EqualRect(&reached, &region));
        if (edgesReached) DrawFrame(buffer, RECT{0, 0, W, H}, t.Customising || Flashing ? 3 : 2, false);

        const RECT strip{4, 4, W - 4, top};
        if (edgesReached && (t.CaptionStyle == 1 || t.CaptionStyle == 2 || t.Customising)) {
            const bool tearOff = t.CaptionStyle == 1 && !OverDragArea;
            FillRect(buffer, &strip, GetSysColorBrush(tearOff ? COLOR_INACTIVECAPTION : COLOR_ACTIVECAPTION));
            if (t.CaptionStyle == 2 || t.Customising) {
                RECT text{strip.left + 2, strip.top, strip.right - top, strip.bottom};
                if (t.Unclosable && !t.Customising) text.right = strip.right - 2;
                SetBkMode(buffer, OPAQUE);
                SetBkColor(buffer, GetSysColor(COLOR_ACTIVECAPTION));
                SetTextColor(buffer, RGB(0xFF, 0xFF, 0xFF));
                // A name wider than the strip is cut with an ellipsis.
                platform::DrawTextUtf8(buffer, t.Name, &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS);
            }
            if (!t.Unclosable || t.Customising) {
                RECT box{strip.right - top + 6, 6, strip.right - 2, top - 2};
                DrawFrameControl(buffer, &box, DFC_CAPTION, DFCS_CAPTIONCLOSE | (CloseHot ? DFCS_PUSHED : 0));
            }
        }

        BitBlt(target, region.left, region.top, region.right - region.left, region.bottom - region.top, buffer,
               region.left, region.top, SRCCOPY);
        if (edgesReached && kind != PaintTarget::Region && region.top > 0) {
            // The strip shows the pointer's place over it: bring it up to date with the rest.
            // Frame and strip were drawn into the buffer above, so copying them now leaves
            // nothing of the strip to repaint later.
            if (kind == PaintTarget::Window) {
                BitBlt(target, 0, 0, W, top, buffer, 0, 0, SRCCOPY);
            } else {
                platform::WindowDC window(handle_);
                if (window) BitBlt(window.get(), 0, 0, W, top, buffer, 0, 0, SRCCOPY);
            }
        }
    } catch (...) {
        // A failed paint leaves the window as it was; the next one tries again.
    }
}

void TfrmTB::OnMouse(UINT message, WPARAM wParam, LPARAM lParam) {
    const MouseMessage m{wParam, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
        case WM_MOUSEMOVE:
            // Just after keyboard navigation the resting pointer must not choose another item.
            if (IgnoringMouseMoves()) return;
            MoveWithInputState(m, [this](const MouseMessage& move, std::optional<HWND> capture) {
                MouseMove(*toolbar_, move, nullptr, capture);
            });
            break;
        case WM_LBUTTONDOWN: MouseDown(*toolbar_, m, nullptr); break;
        case WM_LBUTTONUP: MouseUp(*toolbar_, m, nullptr); break;
        case WM_RBUTTONDOWN: RightDown(m); break;
        case WM_RBUTTONUP: RightUp(); break;
    }
}

void TfrmTB::RightDown(const MouseMessage& m) {
    POINT screen{m.X, m.Y};
    ClientToScreen(handle_, &screen);
    HWND under = WindowFromPoint(screen);
    if (under == handle_) return;
    // The press reached this window through its capture: it belongs to what lies under it.
    if (toolbar_->CaptionStyle == 0 || toolbar_->CaptionStyle == 1) {
        ReleaseMouse();
        Hide();
    }
    SyntheticMouseMove();
    if (!under) return;
    POINT client = screen;
    ScreenToClient(under, &client);
    PostMessageW(under, WM_RBUTTONDOWN, 0, MAKELPARAM(client.x, client.y));
}

void TfrmTB::RightUp() { ContextMenu(nullptr); }

void TfrmTB::ContextMenu(const POINT* keys) {
    tbToolbar& t = *toolbar_;
    ContextToolbar = toolbar_;
    ContextCommand = t.HotCommand;
    ContextPoint = t.HitPoint;
    ContextGroup = t.HitGroup;
    ContextIndex = t.HitIndex;
    ToolbarMenus* menus = family_.Menus();
    if (!t.Customising) {
        const bool ownedByDialog = site_ && site_->PropertyToolbars();
        if (!t.IsContextMenu && t.CaptionStyle == 2 && !ownedByDialog) {
            // From the keyboard the bar keeps its hot command for the keys that come back to it.
            if (!keys) ClearHot();
            if (site_ && menus) menus->ShowToolbarsMenu(*this, keys);
        }
    } else {
        const bool firstCommand = t.Groups && !t.Groups->empty() && t.Groups->front()->Count() > 0 &&
                                  (*t.Groups->front())[0] == ContextCommand;
        if (!t.IsContextMenu && t.CaptionStyle != 0 && ContextCommand && !firstCommand) {
            // From the keyboard the bar keeps its hot command for the keys that come back to it.
            if (!keys) ClearHot();
            if (menus) menus->ShowCommandMenu(*this, *toolbar_, keys);
        }
    }
}

bool TfrmTB::SystemCommand(WPARAM command) {
    switch (command & 0xFFF0) {
        case SC_CLOSE: {
            // The toolbar does not close itself: the host form is asked to close.
            platform::Form* host = site_ ? &site_->HostForm() : nullptr;
            if (!toolbar_->Customising && host) SendMessageW(host->Handle(), WM_CLOSE, 0, 0);
            return true;
        }
        case SC_MOVE:
        case SC_SIZE: {
            int hit = HTCAPTION;
            if ((command & 0xFFF0) == SC_SIZE) {
                switch (command & 0xF) {
                    case WMSZ_LEFT: hit = HTLEFT; break;
                    case WMSZ_RIGHT: hit = HTRIGHT; break;
                    case WMSZ_TOP: hit = HTTOP; break;
                    case WMSZ_BOTTOM: hit = HTBOTTOM; break;
                    default: return true;
                }
            }
            POINT cursor{0, 0};
            GetCursorPos(&cursor);
            family_.CaptureWindow().StartTracking(*this, hit, cursor);
            return true;
        }
    }
    return false;
}

LRESULT TfrmTB::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
    hintTool_.Relay(handle_, message, wParam, lParam);
    switch (message) {
        case WM_MOUSEACTIVATE:
            return MA_NOACTIVATE;
        case platform::kDpiChanged:
            DpiChanged(HIWORD(wParam), reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WM_NCACTIVATE:
            return DefWindowProcW(handle_, WM_NCACTIVATE, FALSE, lParam);
        case WM_WINDOWPOSCHANGING:
            // Showing a toolbar (SW_SHOW) must not take the activation from the host form: when
            // such a window was destroyed, the application lost its activation with it.
            reinterpret_cast<WINDOWPOS*>(lParam)->flags |= SWP_NOACTIVATE;
            PositionChanging(*this, *reinterpret_cast<WINDOWPOS*>(lParam));
            return 0;
        case WM_SHOWWINDOW:
            // Only a real change: the system also sends this to windows that are shown already
            // (when their owner is activated), which must not reset the popup chain.
            if (lParam == 0 && (wParam != 0) != (::IsWindowVisible(handle_) != FALSE)) {
                // A menu's end is told before the keys it gave back arrive elsewhere.
                if (wParam) {
                    FormShow();
                    Accessibility().ToolbarShown(*this, true);
                } else {
                    Accessibility().ToolbarShown(*this, false);
                    FormHide();
                }
            }
            break;
        case WM_KILLFOCUS:
            Accessibility().FocusLeaving(handle_, reinterpret_cast<HWND>(wParam));
            break;
        case WM_SETCURSOR:
            if (LOWORD(lParam) == HTCLIENT) {
                SetCursor(platform::SystemCursor(cursorShape_));
                return TRUE;
            }
            break;
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
            OnMouse(message, wParam, lParam);
            return 0;
        case WM_KEYDOWN:
            FormKeyDown(*this, wParam, GetKeyState(VK_SHIFT) < 0);
            return 0;
        case platform::kMsgCloseField:
            ClosePostedField(*this);
            return 0;
        case WM_SYSCHAR:
            return DefWindowProcW(handle_, message, wParam, lParam);
        case WM_MENUCHAR:
            return 0;
        case WM_CONTEXTMENU:
            // The context-menu key or Shift+F10 while the toolbar has the keys (the pointer's
            // menu opens on the right button's release).
            if (lParam == -1) {
                const POINT at = KeyboardMenuPoint(*toolbar_);
                ContextMenu(&at);
            }
            return 0;
        case WM_SYSCOMMAND:
            // Alt or F10 (alone or with a letter) typed while this window has the keys.
            if ((wParam & 0xFFF0) == SC_KEYMENU) {
                MenuKeyInToolbar(*this, wParam, lParam);
                return 0;
            }
            if (SystemCommand(wParam)) return 0;
            break;
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT: {
            if (wParam) {
                Paint(reinterpret_cast<HDC>(wParam));
                return 0;
            }
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(handle_, &ps);
            if (dc) PaintRegion(dc, ps.rcPaint, PaintTarget::UpdateRegion);
            EndPaint(handle_, &ps);
            return 0;
        }
        case WM_PRINTCLIENT:
            Paint(reinterpret_cast<HDC>(wParam));
            return 0;
        case WM_GETOBJECT: {
            LRESULT object = 0;
            if (Accessibility().AnswerGetObject(*this, wParam, lParam, object)) return object;
            break;
        }
    }
    return Form::WndProc(message, wParam, lParam);
}

}  // namespace kestrel
