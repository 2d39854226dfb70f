// Layout and sizing of a toolbar window: the layout candidate that fits a size, the window's
// bounds, and the repaints a change of layout or of one command asks for.
#include "toolbar/toolbar_window.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "model/layout_engine.h"
#include "model/repaint_geometry.h"
#include "model/win/gdi_canvas.h"
#include "toolbar/toolbar_holder.h"
#include "toolbar/toolbar_site.h"

namespace kestrel {

int TfrmTB::BorderWidth() const { return toolbar_->Px(toolbar_->Menu ? 9 : 14); }

int TfrmTB::TopOffset() const {
    return CaptionHeight(*toolbar_) + toolbar_->Px(toolbar_->Menu ? 0 : toolbar_->MainMenu ? -1 : 5);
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

int TfrmTB::FirstFitWidth() const {
    const tbToolbar& t = *toolbar_;
    if (t.Menu || !t.Layouts || t.FloatingLayoutWidth <= 0) return 1 << 20;
    // The size kept is the layout's at 96 DPI. At that scale the same layout is found exactly; at
    // another the nearest (text does not grow quite in step with the scale): the height first,
    // which counts the rows, then the width.
    const tbLayout* nearest = nullptr;
    long long best = 0;
    for (size_t i = 0; i < t.Layouts->Count(); ++i) {
        const tbLayout& layout = (*t.Layouts)[i];
        if (t.Px.Unscaled()) {
            if (layout.Width == t.FloatingLayoutWidth && layout.Height == t.FloatingLayoutHeight)
                return BorderWidth() + layout.Width;
            continue;
        }
        const long long dh = std::abs(t.Px.Unscale(layout.Height) - t.FloatingLayoutHeight);
        const long long dw = std::abs(t.Px.Unscale(layout.Width) - t.FloatingLayoutWidth);
        const long long distance = dh * (1LL << 32) + dw;
        if (!nearest || distance < best) {
            nearest = &layout;
            best = distance;
        }
    }
    return nearest ? BorderWidth() + nearest->Width : 1 << 20;
}

int TfrmTB::MinimumWidth() {
    const tbToolbar& t = *toolbar_;
    const bool empty = !t.Groups || std::all_of(t.Groups->begin(), t.Groups->end(),
                                                [](const std::unique_ptr<tbGroup>& g) { return g->Count() == 0; });
    const Scale px = t.Px;
    if (!empty || !(t.CaptionStyle == 2 || t.Customising)) return px(30);
    // The name is drawn from 6 pixels in up to the close box, which takes the caption's height
    // from the right edge (the frame's 4 pixels included).
    GdiTextMeasurer canvas(CanvasDC(), px);
    return std::max(px(30), px(6) + CaptionTextWidth(canvas, t.Name) + CaptionHeight(t) + px(4));
}

void TfrmTB::FitSize(int /*x*/, int /*y*/, int& width, int& height) {
    tbLayout* layout = ChooseLayout(width - toolbar_->Px(15), true);
    width = BorderWidth() + (layout ? layout->Width : 0);
    width = std::max(width, MinimumWidth());
    height = TopOffset() + (layout ? layout->Height : 0);
    toolbar_->Layout = layout;
}

void TfrmTB::FitHeight(int& width, int& height) {
    tbLayout* layout = ChooseLayout(height - TopOffset(), false);
    width = BorderWidth() + (layout ? layout->Width : 0);
    width = std::max(width, MinimumWidth());
    height = TopOffset() + (layout ? layout->Height : 0);
    toolbar_->Layout = layout;
}

void TfrmTB::Relayout() {
    GdiTextMeasurer canvas(CanvasDC());
    BuildLayouts(*toolbar_, canvas);
    // Before the first fit every candidate is allowed: the one kept from the last run, else the
    // widest.
    int w = fitted_ ? Width() : FirstFitWidth();
    int h = Height();
    FitSize(bounds_.left, bounds_.top, w, h);
    fitted_ = true;
    toolbar_->WindowWidth = w;
    toolbar_->WindowHeight = h;
    SetBounds(bounds_.left, bounds_.top, w, h);
    RepaintWindowOrArea();
}

void TfrmTB::DpiChanged(int dpi, const RECT* suggested) {
    tbToolbar& t = *toolbar_;
    const Scale from = t.Px;
    const Scale to(dpi);
    size_t inUse = 0;
    bool hadLayout = false;
    if (t.Layouts && t.Layout)
        for (size_t i = 0; i < t.Layouts->Count(); ++i)
            if (&(*t.Layouts)[i] == t.Layout) {
                inUse = i;
                hadLayout = true;
            }
    t.Px = to;
    platform::FontSpec font = GetFont();
    font.Height = to(15);
    SetFont(font);
    GdiTextMeasurer canvas(CanvasDC(), to);
    BuildLayouts(t, canvas);
    int w = MulDiv(Width(), to.Dpi(), from.Dpi());
    int h = MulDiv(Height(), to.Dpi(), from.Dpi());
    if (hadLayout && t.Layouts && inUse < t.Layouts->Count()) {
        t.Layout = &(*t.Layouts)[inUse];
        w = std::max(BorderWidth() + t.Layout->Width, MinimumWidth());
        h = TopOffset() + t.Layout->Height;
    } else {
        FitSize(bounds_.left, bounds_.top, w, h);
    }
    fitted_ = true;
    if (t.Docked) {
        t.WindowWidth = w;
        t.WindowHeight = h;
        SetBounds(bounds_.left, bounds_.top, w, h);
    } else {
        ApplyBounds(suggested ? suggested->left : bounds_.left, suggested ? suggested->top : bounds_.top, w, h);
    }
    RepaintWindowOrArea();
}

void TfrmTB::RepaintWindowOrArea() {
    if (toolbar_->Docked) {
        if (auto* area = HolderOf(*toolbar_)) area->Repaint();
    } else {
        Repaint();
    }
}

void TfrmTB::Repaint() {
    ++Repaints;
    if (HandleAllocated()) InvalidateRect(handle_, nullptr, FALSE);
}

void TfrmTB::RepaintCommand(const tbCommand* command) {
    GdiTextMeasurer canvas(CanvasDC());
    for (const Rect& r : CommandRects(*toolbar_, command, canvas)) {
        if (toolbar_->Docked) {
            if (auto* area = HolderOf(*toolbar_)) area->InvalidateArea(r);
        } else if (HandleAllocated()) {
            RECT rc{r.left, r.top, r.right, r.bottom};
            // A menu item is drawn across the menu (its shortcut text, its cascade arrow): its
            // whole row changes with it.
            if (IsPopupMenu(*toolbar_)) rc.right = Width();
            InvalidateRect(handle_, &rc, FALSE);
        }
    }
}

void TfrmTB::Flash() {
    Flashing = true;
    timerFlash.SetEnabled(false);
    timerFlash.SetInterval(200);
    timerFlash.SetEnabled(true);
    RepaintWindowOrArea();
}

void TfrmTB::SetWindowRect(int x, int y, int widthChange, int heightChange) {
    SetBounds(x, y, Width() + widthChange, Height() + heightChange);
}

void TfrmTB::MoveTo(int x, int y) { ApplyBounds(x, y, Width(), Height()); }

void TfrmTB::ApplyBounds(int left, int top, int width, int height) {
    SetBounds(left, top, width, height);
    toolbar_->Left = left;
    toolbar_->Top = top;
    toolbar_->WindowWidth = width;
    toolbar_->WindowHeight = height;
}

Point TfrmTB::WindowTopLeft() const { return {static_cast<int>(bounds_.left), static_cast<int>(bounds_.top)}; }

int TfrmTB::DockNumber() const {
    const std::vector<ToolbarHolder*> areas = site_ ? site_->DockAreas() : std::vector<ToolbarHolder*>();
    const auto at = std::find(areas.begin(), areas.end(), HolderOf(*toolbar_));
    if (at == areas.end()) throw std::runtime_error("dock area not found");
    return static_cast<int>(at - areas.begin()) + 1;
}

std::optional<RECT> TfrmTB::CloseBox() const {
    const tbToolbar& t = *toolbar_;
    if (t.CaptionStyle != 2 || (t.Unclosable && !t.Customising)) return std::nullopt;
    const int W = Width();
    return RECT{W - 15, 6, W - 6, 17};
}

void TfrmTB::RefreshOrQueue() {
    if (site_) {
        site_->RepaintToolbar(*toolbar_);
    } else if (Visible()) {
        Repaint();
    }
}

}  // namespace kestrel
