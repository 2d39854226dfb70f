#include "toolbar/toolbar_window.h"

#include <stdexcept>
#include <vector>

#include "dock/dock_area.h"
#include "manager/shared_objects.h"
#include "manager/toolbar_manager.h"
#include "model/layout_engine.h"
#include "model/repaint_geometry.h"
#include "model/win/gdi_canvas.h"
#include "platform/gdi.h"

namespace kestrel {
namespace {

constexpr UINT_PTR kFlashTimer = 1;

// Left and top of the first command cell in a floating window.
int CellLeft(const tbToolbar& t) { return t.Menu ? 3 : 6; }
int CellTop(const tbToolbar& t) { return CaptionHeight(t) + (t.Menu ? 0 : 2); }

}  // namespace

TfrmTB::TfrmTB(platform::Component* owner)
    : Form(owner), toolbar_(Shared().PendingToolbar), manager_(dynamic_cast<TToolbarManager*>(owner)) {
    if (!toolbar_) throw std::logic_error("TfrmTB: no pending toolbar");
    Name = toolbar_->Name;
    Border = platform::BorderStyle::None;
    ToolWindow = true;
    NoActivate = true;
    SetVisible(false);
    bounds_ = RECT{toolbar_->Left, toolbar_->Top, toolbar_->Left + 100, toolbar_->Top + 30};
    Handle();
    Relayout();
}

TfrmTB::~TfrmTB() {
    if (toolbar_ && toolbar_->Window == this) toolbar_->Window = nullptr;
}

void TfrmTB::CreateHandle() {
    CreateOwnWindow("KestrelToolbar", CS_DBLCLKS, WS_POPUP | WS_CLIPCHILDREN, WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE,
                    nullptr);
}

void TfrmTB::Relayout() {
    GdiTextMeasurer canvas(CanvasDC());
    BuildLayouts(*toolbar_, canvas);
    tbLayouts& layouts = *toolbar_->Layouts;
    toolbar_->Layout = layouts.Count() == 0 ? nullptr : &layouts[toolbar_->Menu && layouts.Count() > 1 ? 1 : 0];
    const int w = (toolbar_->Layout ? toolbar_->Layout->Width : 0) + 2 * CellLeft(*toolbar_);
    const int h = (toolbar_->Layout ? toolbar_->Layout->Height : 21) + CellTop(*toolbar_) + 4;
    toolbar_->WindowWidth = w;
    toolbar_->WindowHeight = h;
    SetBounds(bounds_.left, bounds_.top, w, h);
    Repaint();
}

void TfrmTB::Repaint() {
    ++Repaints;
    if (HandleAllocated()) InvalidateRect(handle_, nullptr, FALSE);
}

void TfrmTB::RepaintCommand(const tbCommand* command) {
    GdiTextMeasurer canvas(CanvasDC());
    for (const Rect& r : CommandRects(*toolbar_, command, canvas)) {
        if (toolbar_->Docked) {
            if (auto* area = dynamic_cast<TToolbarDockArea*>(toolbar_->DockArea)) area->InvalidateArea(r);
        } else if (HandleAllocated()) {
            RECT rc{r.left, r.top, r.right, r.bottom};
            InvalidateRect(handle_, &rc, FALSE);
        }
    }
}

void TfrmTB::Flash() {
    Flashing = true;
    Repaint();
    SetTimer(Handle(), kFlashTimer, 200, nullptr);
}

void TfrmTB::SetWindowRect(int x, int y, int widthChange, int heightChange) {
    SetBounds(x, y, Width() + widthChange, Height() + heightChange);
}

void TfrmTB::MoveTo(int x, int y) { SetBounds(x, y, Width(), Height()); }

Point TfrmTB::WindowTopLeft() const { return {static_cast<int>(bounds_.left), static_cast<int>(bounds_.top)}; }

int TfrmTB::DockNumber() const {
    const int n = manager_ ? manager_->DockAreaNumber(dynamic_cast<const TToolbarDockArea*>(toolbar_->DockArea)) : 0;
    if (n == 0) throw std::runtime_error("dock area not found");
    return n;
}

void TfrmTB::Paint(HDC dc) {
    RECT client;
    GetClientRect(handle_, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(dc, &client, EDGE_RAISED, BF_RECT);
    if (Flashing) FrameRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    platform::SelectGuard font(dc, FontHandle());
    SetBkMode(dc, TRANSPARENT);
    if (toolbar_->CaptionStyle == 2 && !toolbar_->Menu) {
        RECT caption{3, 2, client.right - 3, CaptionHeight(*toolbar_)};
        FillRect(dc, &caption, GetSysColorBrush(COLOR_ACTIVECAPTION));
        SetTextColor(dc, GetSysColor(COLOR_CAPTIONTEXT));
        DrawTextA(dc, toolbar_->Name.c_str(), -1, &caption, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
    }
    if (!toolbar_->Layout) return;
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    GdiTextMeasurer canvas(CanvasDC());
    int y = CellTop(*toolbar_);
    for (const tbLayoutRow& row : toolbar_->Layout->Rows) {
        int x = CellLeft(*toolbar_);
        for (size_t s = 0; s < row.Segs.size(); ++s) {
            const tbGroupSeg& seg = row.Segs[s];
            for (int i = seg.Start; i <= seg.End; ++i) {
                const tbCommand* c = (*seg.Group)[static_cast<size_t>(i)];
                if (i == 0 && seg.Start == 0 && s != 0) x += 6;
                const int w = c->Width(canvas, toolbar_->Menu, false);
                const int cellHeight = toolbar_->Menu || toolbar_->MainMenu ? 19 : 24;
                int textLeft = x + 2;
                if (c->HasPicture()) {
                    const int side = c->bmap.Height();
                    std::vector<uint32_t> px(static_cast<size_t>(side) * side);
                    for (int py = 0; py < side; ++py)
                        for (int pxi = 0; pxi < side; ++pxi) px[static_cast<size_t>(py) * side + pxi] = c->bmap.Pixel(pxi, py);
                    BITMAPINFO info{};
                    info.bmiHeader.biSize = sizeof info.bmiHeader;
                    info.bmiHeader.biWidth = side;
                    info.bmiHeader.biHeight = -side;
                    info.bmiHeader.biPlanes = 1;
                    info.bmiHeader.biBitCount = 32;
                    SetDIBitsToDevice(dc, x + 3, y + (cellHeight - side) / 2, side, side, 0, 0, 0, side, px.data(), &info,
                                      DIB_RGB_COLORS);
                    textLeft = x + (toolbar_->Menu ? 19 : 22) + 2;
                }
                if (c->ShowCaption || toolbar_->Menu) {
                    RECT text{textLeft, y, x + w, y + cellHeight};
                    DrawTextA(dc, c->Caption.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
                }
                x += w;
            }
        }
        y += row.Height;
    }
}

LRESULT TfrmTB::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_MOUSEACTIVATE:
            return MA_NOACTIVATE;
        case WM_WINDOWPOSCHANGING:
            // Showing a toolbar (SW_SHOW) must not take the activation from the host form: when
            // such a window was destroyed, the application lost its activation with it.
            reinterpret_cast<WINDOWPOS*>(lParam)->flags |= SWP_NOACTIVATE;
            break;
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(handle_, &ps);
            Paint(dc);
            EndPaint(handle_, &ps);
            return 0;
        }
        case WM_PRINTCLIENT:
            Paint(reinterpret_cast<HDC>(wParam));
            return 0;
        case WM_TIMER:
            if (wParam == kFlashTimer) {
                KillTimer(handle_, kFlashTimer);
                Flashing = false;
                Repaint();
                return 0;
            }
            break;
    }
    return Form::WndProc(message, wParam, lParam);
}

}  // namespace kestrel
