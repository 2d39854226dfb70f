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
#include "toolbar/paint_toolbar.h"
#include "toolbar/painting.h"

namespace kestrel {
namespace {

constexpr UINT_PTR kFlashTimer = 1;

}  // namespace

TfrmTB::TfrmTB(platform::Component* owner)
    : Form(owner), toolbar_(Shared().PendingToolbar), manager_(dynamic_cast<TToolbarManager*>(owner)) {
    if (!toolbar_) throw std::logic_error("TfrmTB: no pending toolbar");
    Name = toolbar_->Name;
    Border = platform::BorderStyle::None;
    ToolWindow = true;
    NoActivate = true;
    SetVisible(false);
    // The host form's font (the manager's owner; else the owner's own), 15 pixels high.
    platform::Control* host = manager_ ? &manager_->OwnerForm() : dynamic_cast<platform::Control*>(owner);
    platform::FontSpec font = host ? host->GetFont() : platform::FontSpec{};
    font.Height = 15;
    SetFont(font);
    bounds_ = RECT{toolbar_->Left, toolbar_->Top, toolbar_->Left + 100, toolbar_->Top + 30};
    Handle();
    Relayout();
}

TfrmTB::~TfrmTB() {
    if (toolbar_ && toolbar_->Window == this) toolbar_->Window = nullptr;
}

void TfrmTB::CreateHandle() {
    // No double clicks (they arrive as two presses); saved bits under the popup; on top of the host.
    CreateOwnWindow("KestrelToolbar", CS_SAVEBITS, WS_POPUP | WS_CLIPCHILDREN,
                    WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | WS_EX_TOPMOST, nullptr);
}

int TfrmTB::BorderWidth() const { return toolbar_->Menu ? 9 : 14; }

int TfrmTB::TopOffset() const {
    return CaptionHeight(*toolbar_) + (toolbar_->Menu ? 0 : toolbar_->MainMenu ? -1 : 5);
}

tbLayout* TfrmTB::ChooseLayout(int size, bool byWidth) const {
    if (!toolbar_->Layouts || toolbar_->Layouts->Count() == 0) return nullptr;
    const tbLayouts& layouts = *toolbar_->Layouts;
    const size_t n = layouts.Count();
    // A menu always shows its single-column candidate.
    if (toolbar_->Menu && n > 1) return &layouts[1];
    if (byWidth) {
        for (size_t i = 0; i < n; ++i)
            if (layouts[i].Width <= size) return &layouts[i == 0 ? 0 : i - 1];
        return &layouts[n - 1];
    }
    for (size_t i = n; i-- > 0;)
        if (layouts[i].Height <= size) return &layouts[i + 1 == n ? i : i + 1];
    return &layouts[0];
}

void TfrmTB::FitSize(int /*x*/, int /*y*/, int& width, int& height) {
    tbLayout* layout = ChooseLayout(width - 15, true);
    width = BorderWidth() + (layout ? layout->Width : 0);
    if (width < 30) width = 30;
    height = TopOffset() + (layout ? layout->Height : 0);
    toolbar_->Layout = layout;
}

void TfrmTB::Relayout() {
    GdiTextMeasurer canvas(CanvasDC());
    BuildLayouts(*toolbar_, canvas);
    // Before the first fit every candidate is allowed: the widest one is taken.
    int w = fitted_ ? Width() : 1 << 20;
    int h = Height();
    FitSize(bounds_.left, bounds_.top, w, h);
    fitted_ = true;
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

HDC TfrmTB::PaintBuffer::Ensure(HDC compatibleWith, int width, int height) {
    if (dc_ && width <= width_ && height <= height_) return dc_->get();
    if (!dc_) dc_.emplace(compatibleWith);
    const int w = width > width_ ? width : width_;
    const int h = height > height_ ? height : height_;
    // A 32-bit picture whatever the screen, so that colours come back as they were drawn.
    void* bits = nullptr;
    platform::Bitmap bitmap = platform::CreateDib32(dc_->get(), w, h, &bits);
    if (!bitmap) return bitmap_ ? dc_->get() : nullptr;
    SelectObject(dc_->get(), bitmap.get());  // the previous picture is deselected, then freed
    bitmap_ = std::move(bitmap);
    width_ = w;
    height_ = h;
    return dc_->get();
}

void TfrmTB::Paint(HDC dc) {
    RECT client{0, 0, 0, 0};
    GetClientRect(handle_, &client);
    PaintRegion(dc, client, false);
}

void TfrmTB::PaintRegion(HDC target, const RECT& region, bool screen) {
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
        RECT origin{6, top + 2, W - 4, H};
        int s = 22;
        if (t.Menu) {
            origin = RECT{3, top, W - 4, H};
            s = 19;
        } else if (t.MainMenu) {
            s = 19;
        }
        ToolbarPaintState state;
        POINT cursor{0, 0};
        if (GetCursorPos(&cursor) && ScreenToClient(handle_, &cursor)) state.Pointer = Point{cursor.x, cursor.y};
        state.SubPopupOpen = SubPopupOpen;
        state.Flashing = Flashing;
        GdiTextMeasurer canvas(CanvasDC());
        int width = 0;
        int height = 0;
        PaintToolbar(*toolbar_, buffer, region, origin, s, nullptr, canvas, state, width, height);

        DrawFrame(buffer, RECT{0, 0, W, H}, t.Customising || Flashing ? 3 : 2, false);

        const RECT strip{4, 4, W - 4, top};
        if (t.CaptionStyle == 1 || t.CaptionStyle == 2 || t.Customising) {
            const bool tearOff = t.CaptionStyle == 1 && !OverDragArea;
            FillRect(buffer, &strip, GetSysColorBrush(tearOff ? COLOR_INACTIVECAPTION : COLOR_ACTIVECAPTION));
            if (t.CaptionStyle == 2 || t.Customising) {
                RECT text{strip.left + 2, strip.top, strip.right - top, strip.bottom};
                if (t.Unclosable && !t.Customising) text.right = strip.right - 2;
                SetBkMode(buffer, OPAQUE);
                SetBkColor(buffer, GetSysColor(COLOR_ACTIVECAPTION));
                SetTextColor(buffer, RGB(0xFF, 0xFF, 0xFF));
                DrawTextA(buffer, t.Name.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
            }
            if (!t.Unclosable || t.Customising) {
                RECT box{strip.right - top + 6, 6, strip.right - 2, top - 2};
                DrawFrameControl(buffer, &box, DFC_CAPTION, DFCS_CAPTIONCLOSE | (CloseHot ? DFCS_PUSHED : 0));
            }
        }

        BitBlt(target, region.left, region.top, region.right - region.left, region.bottom - region.top, buffer,
               region.left, region.top, SRCCOPY);
        if (screen && region.top > 0) {
            // The strip shows the pointer's place over it: bring it up to date with the rest.
            RECT captionStrip{0, 0, W, top};
            InvalidateRect(handle_, &captionStrip, FALSE);
            platform::WindowDC window(handle_);
            if (window) BitBlt(window.get(), 0, 0, W, top, buffer, 0, 0, SRCCOPY);
        }
    } catch (...) {
        // A failed paint leaves the window as it was; the next one tries again.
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
            if (wParam) {
                Paint(reinterpret_cast<HDC>(wParam));
                return 0;
            }
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(handle_, &ps);
            if (dc) PaintRegion(dc, ps.rcPaint, true);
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
