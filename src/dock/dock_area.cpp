/*
 * Keeps docked toolbars in rows along one edge of a window, sizes that strip and paints it.
 * DockRows, built anew from DockedToolbars for each request, works out rows and places; the area
 * applies the thickness it returns and repaints. A paint draws each toolbar into ScratchBitmap,
 * copies it to AreaBuffer and from there to the screen, and notes in placed_ where each image
 * lies. A drag that keeps the thickness uses these images again instead of drawing, and the
 * chevron hit test reads the same list. Toolbars are held by plain pointer, so one must be removed
 * here before its record is freed.
 */
#include "dock/dock_area.h"

#include <algorithm>

#include "model/contrast.h"
#include "model/layout_engine.h"
#include "model/win/gdi_canvas.h"
#include "platform/application.h"
#include "platform/dpi.h"
#include "platform/gdi.h"
#include "toolbar/accessibility_sink.h"
#include "toolbar/paint_toolbar.h"
#include "toolbar/painting.h"
#include "toolbar/keyboard.h"
#include "toolbar/toolbar_window.h"

namespace kestrel {

namespace {

platform::Align PlatformAlign(TTBDAAlign a) {
    switch (a) {
        case TTBDAAlign::daTop: return platform::Align::Top;
        case TTBDAAlign::daBottom: return platform::Align::Bottom;
        case TTBDAAlign::daLeft: return platform::Align::Left;
        case TTBDAAlign::daRight: return platform::Align::Right;
    }
    return platform::Align::Top;
}

// The brush is borrowed in both cases, from the shared drawing objects or from the system, so
// callers must not delete it.
HBRUSH FaceBrush() {
    const DrawingObjects& d = Drawing();
    return d.FaceBrush ? d.FaceBrush : GetSysColorBrush(COLOR_BTNFACE);
}

void Fill(HDC dc, const Rect& r, HBRUSH brush) {
    if (r.Empty()) return;
    RECT rc{r.left, r.top, r.right, r.bottom};
    FillRect(dc, &rc, brush);
}

// Right and bottom edges are exclusive: a toolbar ending at x = 10 does not meet a region starting
// at 10 and is not drawn for it.
bool Meets(const Rect& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// What painting reads of the window that a docked toolbar keeps.
ToolbarPaintState PaintStateOf(const tbToolbar& t, HWND area) {
    ToolbarPaintState state;
    const TfrmTB* window = WindowOf(t);
    // A toolbar without a window is painted in the plain default state.
    if (!window) return state;
    state.SubPopupOpen = window->SubPopupOpen;
    state.Flashing = window->Flashing;
    state.HidePrefixes = !MnemonicsShown(*window);
    POINT cursor{0, 0};
    // Only a pressed command looks at the pointer (along/across for a vertical toolbar).
    if (t.PressedCommand && GetCursorPos(&cursor) && ScreenToClient(area, &cursor)) {
        const int x = cursor.x - t.DockRect.left;
        const int y = cursor.y - t.DockRect.top;
        // The painter wants the pointer along and across the bar. With DockRect at (2, 20) and the
        // pointer at (12, 50) the offset is (10, 30); a vertical toolbar gets it as (30, 10).
        state.Pointer = t.Vertical ? Point{y, x} : Point{x, y};
    }
    return state;
}

}  // namespace

// The painted size of each docked toolbar: the painter's own walk, without drawing.
class TToolbarDockArea::Sizer : public ToolbarSizer {
public:
    Sizer(TToolbarDockArea& area, TextMeasurer& canvas) : area_(area), canvas_(canvas) {}
    // With a null DC and an empty region the painter only measures and hands back w and h. It
    // takes a toolbar it may write to, hence the cast.
    PaintedSize PaintedSizeOf(const tbToolbar& toolbar) override {
        auto& t = const_cast<tbToolbar&>(toolbar);
        int w = 0;
        int h = 0;
        const RECT none{0, 0, 0, 0};
        PaintToolbar(t, nullptr, none, none, DockedButtonSize(t), &area_, canvas_, ToolbarPaintState{}, w, h);
        return PaintedSize{w, h};
    }

private:
    TToolbarDockArea& area_;
    TextMeasurer& canvas_;
};

// The sizes the toolbars had at the last paint: a move changes where they lie, not how long they are.
class TToolbarDockArea::RememberedSizer : public ToolbarSizer {
public:
    explicit RememberedSizer(const std::vector<Placed>& placed) : placed_(placed) {}
    // A toolbar missing from the list gets an empty size, so CopyMovedToolbars first makes sure
    // that each docked one is there. The list is held by reference and must not change while the
    // sizer is in use.
    PaintedSize PaintedSizeOf(const tbToolbar& toolbar) override {
        for (const Placed& p : placed_)
            if (p.toolbar == &toolbar) return PaintedSize{p.rect.Width(), p.rect.Height()};
        return PaintedSize{};
    }

private:
    const std::vector<Placed>& placed_;
};

TToolbarDockArea::TToolbarDockArea(platform::Component* owner, platform::Control* parent, TTBDAAlign align,
                                   int leeway)
    : ToolbarHolder(owner, parent), Align(align), Leeway(leeway) {
    // Its own font: the owner form's, 15 pixels high at 96 DPI, as the toolbars measure with it.
    if (auto* host = dynamic_cast<platform::Control*>(owner)) {
        platform::FontSpec font = host->GetFont();
        font.Height = SystemScale()(15);
        SetFont(font);
    }
    SetAlign(align);
    // The handlers turn the drag events of the base class into command drags on this area; accept
    // carries the answer back to the drag.
    OnDragOver = [this](platform::Control& source, int x, int y, platform::DragState state, bool& accept) {
        accept = CommandDragOver(source, POINT{x, y}, state);
    };
    OnDragDrop = [this](platform::Control& source, int x, int y) { CommandDragDrop(source, POINT{x, y}); };
}

TToolbarDockArea::~TToolbarDockArea() = default;


// The side that counts as thickness falls to 0 and the other is kept: bounds of 300 by 26 become
// 300 by 0 at the top. ApplyThickness gives the room back when toolbars arrive.
void TToolbarDockArea::SetAlign(TTBDAAlign align) {
    Align = align;
    // Empty until a toolbar docks: no room taken.
    bounds_ = RECT{bounds_.left, bounds_.top, bounds_.left + (Vertical() ? 0 : Width()),
                   bounds_.top + (Vertical() ? Height() : 0)};
    Control::SetAlign(PlatformAlign(align));
}

void TToolbarDockArea::CreateHandle() {
    // It paints every pixel itself; no class background. A change of its size can move every
    // toolbar (the rows are fitted, bars cut or no longer cut): all of it is painted again.
    CreateOwnWindow("KestrelDockArea", CS_HREDRAW | CS_VREDRAW, WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | (Visible() ? WS_VISIBLE : 0),
                    0, ParentWindow());
}

// Takes the client size of this moment, so a result should be used at once and not kept across a
// resize.
DockRows TToolbarDockArea::Rows() { return DockRows(DockedToolbars, Align, ClientWidth(), ClientHeight()); }

bool TToolbarDockArea::Holds(const tbToolbar* toolbar) const {
    return std::find(DockedToolbars.begin(), DockedToolbars.end(), toolbar) != DockedToolbars.end();
}

// Changes the rows only; resizing and painting are left to a later call such as RelayoutRows.
void TToolbarDockArea::AddToolbar(tbToolbar* toolbar) { Rows().AddToolbar(toolbar); }

// No value from the rows means that there is nothing to apply. With the same thickness the cheap
// copy is tried first; if it declines, or the thickness differs, the area is sized and painted in
// full at once, so that the picture keeps up with the drag.
void TToolbarDockArea::MoveToolbar(tbToolbar* toolbar, Point point) {
    const int before = Vertical() ? Width() : Height();
    if (std::optional<int> thickness = Rows().MoveToolbar(toolbar, point)) {
        // Dragged along the rows, toolbars only change places: their images move.
        if (*thickness == before && CopyMovedToolbars()) return;
        ApplyThickness(*thickness);
        Repaint();
        PaintNow();
    }
}

// Moves the images of the last paint to their new places without drawing any toolbar. Every return
// of false comes before the first pixel is copied, so the caller can go on to a normal paint.
bool TToolbarDockArea::CopyMovedToolbars() {
    if (!HandleAllocated() || placed_.size() != DockedToolbars.size()) return false;
    // A paint still waiting means that the buffer may not show the present state, and copying from
    // it would spread old pixels.
    if (GetUpdateRect(handle_, nullptr, FALSE)) return false;
    const int W = ClientWidth();
    const int H = ClientHeight();
    HDC area = AreaBuffer.dc();
    HDC scratch = ScratchBitmap.dc();
    if (!area || !scratch || AreaBuffer.Width() < W || AreaBuffer.Height() < H || ScratchBitmap.Width() < W ||
        ScratchBitmap.Height() < H)
        return false;
    std::vector<Rect> old;
    for (tbToolbar* t : DockedToolbars) {
        auto found = std::find_if(placed_.begin(), placed_.end(), [t](const Placed& p) { return p.toolbar == t; });
        if (found == placed_.end()) return false;
        old.push_back(found->rect);
    }
    const Rect whole{0, 0, W, H};
    for (const Rect& r : old)
        if (r.right > whole.right || r.bottom > whole.bottom) return false;  // it was cut
    RememberedSizer sizer(placed_);
    const DockPaintPlan plan = Rows().PlanPaint(sizer);
    for (const DockPlacement& p : plan.toolbars)
        if (p.cut) return false;
    // The moved images go to their new places in the scratch picture first (the new places do
    // not overlap), the rows are filled around the new places, then the images come back.
    std::vector<size_t> moved;
    for (size_t i = 0; i < plan.toolbars.size(); ++i) {
        const DockPlacement& p = plan.toolbars[i];
        // old follows the order of DockedToolbars and is read with the plan's index, so the plan
        // has to list the toolbars in that same order. One that stays where it was needs no copy.
        if (p.dockRect == old[i]) continue;
        moved.push_back(i);
        BitBlt(scratch, p.dockRect.left, p.dockRect.top, p.size.w, p.size.h, area, old[i].left, old[i].top, SRCCOPY);
    }
    const HBRUSH face = FaceBrush();
    for (const DockPlacement& p : plan.toolbars)
        for (const Rect& r : p.fillsBefore) Fill(area, r, face);
    for (const Rect& r : plan.fillsAfter) Fill(area, r, face);
    platform::WindowDC screen(handle_);
    for (size_t i : moved) {
        const DockPlacement& p = plan.toolbars[i];
        BitBlt(area, p.dockRect.left, p.dockRect.top, p.size.w, p.size.h, scratch, p.dockRect.left, p.dockRect.top,
               SRCCOPY);
        // On the screen: where it was and where it is.
        const Rect& a = old[i];
        const Rect& b = p.dockRect;
        // One copy both uncovers the old place and shows the new one: from {0, 0, 100, 26} to {40,
        // 0, 140, 26} it takes {0, 0, 140, 26}.
        const Rect both{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                        std::max(a.bottom, b.bottom)};
        if (screen) BitBlt(screen.get(), both.left, both.top, both.Width(), both.Height(), area, both.left, both.top, SRCCOPY);
    }
    placed_.clear();
    // No chevron is noted, because a cut toolbar has already ended this path above.
    for (const DockPlacement& p : plan.toolbars) placed_.push_back(Placed{p.toolbar, p.dockRect});
    return true;
}

void TToolbarDockArea::RemoveToolbar(tbToolbar* toolbar) {
    if (!toolbar) return;
    // Nothing may point at a toolbar that has left (its record may be freed next).
    if (HotToolbar == toolbar) HotToolbar = nullptr;
    if (PressedToolbar == toolbar) PressedToolbar = nullptr;
    if (std::optional<int> thickness = Rows().RemoveToolbar(toolbar)) {
        // Rows of -1 mean "no command here". HotToolbar is cleared before this if it was the one
        // leaving, as SetTipArea looks at its window.
        SetTipArea(Rect{-1, -1, -1, -1}, "");
        ApplyThickness(*thickness);
        Repaint();
        PaintNow();
    }
}

void TToolbarDockArea::RelayoutRows() {
    ApplyThickness(Rows().RelayoutRows());
    Repaint();
    PaintNow();
}

// Brings font, toolbars and rows to a new DPI, and returns early when all of them have it already,
// so a repeated message costs nothing.
void TToolbarDockArea::DpiChanged(int dpi) {
    const Scale px(dpi);
    const bool same = std::all_of(DockedToolbars.begin(), DockedToolbars.end(),
                                   [&](const tbToolbar* t) { return t->Px == px; });
    // With no toolbar docked, same is true by default, so the font height is what shows whether an
    // empty area still has to change.
    if (same && GetFont().Height == px(15)) return;
    platform::FontSpec font = GetFont();
    font.Height = px(15);
    SetFont(font);
    for (tbToolbar* t : DockedToolbars) {
        if (TfrmTB* window = WindowOf(*t)) {
            // A toolbar with a window is rescaled by that window; one without gets its scale and
            // layouts here. The scale is set before BuildLayouts, which has to measure with it.
            window->DpiChanged(dpi, nullptr);
        } else {
            t->Px = px;
            GdiTextMeasurer canvas(CanvasDC(), px);
            BuildLayouts(*t, canvas);
        }
    }
    // After the loop, since the rows can only be fitted once each toolbar has its new size.
    RelayoutRows();
}

// Sets the width of a vertical area or the height of a horizontal one, and leaves the window alone
// when nothing changes, since a resize has the whole area painted again.
void TToolbarDockArea::ApplyThickness(int thickness) {
    if (Vertical()) {
        if (thickness != Width()) SetBounds(bounds_.left, bounds_.top, thickness, Height());
    } else if (thickness != Height()) {
        SetBounds(bounds_.left, bounds_.top, Width(), thickness);
    }
}

// The area widened by Leeway, in its own coordinates, but not past its outer edge. At the top with
// leeway 10, 300 by 26 gives {-10, 0, 310, 36}. An empty area of height 0 still gives a zone 10
// high, so a first toolbar can be dropped there.
Rect TToolbarDockArea::DockingZone() const {
    const int W = Width();
    const int H = Height();
    const int L = Leeway;
    switch (Align) {
        case TTBDAAlign::daTop: return Rect{-L, 0, W + L, H + L};
        case TTBDAAlign::daBottom: return Rect{-L, -L, W + L, H};
        case TTBDAAlign::daLeft: return Rect{0, 0, W + L, H};
        case TTBDAAlign::daRight: return Rect{-L, 0, W, H};
    }
    return Rect{};
}

void TToolbarDockArea::Repaint() { Invalidate(); }

// A toolbar with a window flashes through it, which keeps the Flashing state that the painter
// reads; otherwise the area is just repainted.
void TToolbarDockArea::Flash(tbToolbar* toolbar) {
    if (TfrmTB* window = toolbar ? WindowOf(*toolbar) : nullptr) {
        window->Flash();
    } else {
        Repaint();
    }
}

void TToolbarDockArea::InvalidateArea(const Rect& r) {
    if (!HandleAllocated() || r.Empty()) return;
    RECT rc{r.left, r.top, r.right, r.bottom};
    InvalidateRect(Handle(), &rc, FALSE);
}

// UpdateWindow sends WM_PAINT at once instead of waiting for the message queue, and does nothing
// if no part is invalid.
void TToolbarDockArea::PaintNow() {
    if (HandleAllocated()) UpdateWindow(Handle());
}

void TToolbarDockArea::SetTipArea(const Rect& r, const std::string& hint) {
    // Two rectangles stand for "no command": all -1 and all 0. Both are stored as an empty area,
    // in which HintAt finds no point.
    const bool away = (r.left == -1 && r.top == -1 && r.right == -1 && r.bottom == -1) ||
                      (r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0);
    const Rect before = tipArea_;
    const std::string hintBefore = tipHint_;
    // The carrier reaches a pixel left of the command and three past it.
    tipArea_ = away ? Rect{0, 0, 0, 0} : Rect{r.left - 1, r.top, r.right + 2, r.bottom + 3};
    tipHint_ = away ? std::string() : hint;
    const bool moved = !(before == tipArea_);
    // Where the carrier leaves and where it lands are repainted: the hot command's look follows.
    if (moved) {
        InvalidateArea(before);
        InvalidateArea(tipArea_);
    }
    // The same place with the same hint ends here, so a pointer moving within one command does not
    // set the tooltip again and again.
    if (!HandleAllocated() || (!moved && hintBefore == tipHint_)) return;
    UpdateTooltip();
    // The application's hint (the status bar) follows the pointer resting on a docked command.
    if (HotToolbar) {
        platform::Application& app = platform::Application::Instance();
        // A command without a hint shows the area's own, and the application is told only when the
        // text differs.
        const std::string shown = tipHint_.empty() ? Hint : tipHint_;
        if (shown != app.Hint()) app.SetHint(shown);
    }
}

// Finds the docked toolbar whose chevron strip holds the point. placed_ dates from the last paint,
// so Holds checks that the toolbar has not left since; it compares pointers only and does not
// touch the record.
std::optional<TToolbarDockArea::Chevron> TToolbarDockArea::ChevronAt(POINT p) const {
    for (const Placed& q : placed_)
        if (!q.chevron.Empty() && p.x >= q.chevron.left && p.x < q.chevron.right && p.y >= q.chevron.top &&
            p.y < q.chevron.bottom && Holds(q.toolbar))
            return Chevron{q.toolbar, q.chevron};
    return std::nullopt;
}

void TToolbarDockArea::UpdateTooltip() {
    if (!HandleAllocated()) return;
    // A menu dropped from the hot toolbar is not covered by the hint of the item it dropped from.
    const TfrmTB* window = HotToolbar ? WindowOf(*HotToolbar) : nullptr;
    const bool menuOpen = window && window->SubPopupOpen;
    hintTool_.Set(handle_, RECT{tipArea_.left, tipArea_.top, tipArea_.right, tipArea_.bottom},
                  menuOpen ? std::string() : tipHint_);
}

// Outside the command under the pointer the hint of the area itself applies.
std::string TToolbarDockArea::HintAt(POINT client) const {
    if (client.x >= tipArea_.left && client.x < tipArea_.right && client.y >= tipArea_.top && client.y < tipArea_.bottom)
        return tipHint_;
    return Hint;
}

void TToolbarDockArea::Paint(HDC dc) {
    RECT client{0, 0, ClientWidth(), ClientHeight()};
    PaintRegion(dc, client);
}

// Brings the region up to date in AreaBuffer and copies only that part to the target. Toolbars
// outside it are not drawn, yet they stay in the plan, as the places depend on all of them.
void TToolbarDockArea::PaintRegion(HDC target, const RECT& region) {
    try {
        const int W = ClientWidth();
        const int H = ClientHeight();
        // An area without toolbars has no thickness and so nothing to paint.
        if (W <= 0 || H <= 0) return;
        ++Paints;
        HDC area = AreaBuffer.Ensure(target, W, H);
        HDC scratch = ScratchBitmap.Ensure(target, W, H);
        if (!area || !scratch) return;
        const HBRUSH face = FaceBrush();
        FillRect(area, &region, face);
        // The painter draws into the scratch picture with the area's font; the guard puts the
        // former one back on every way out.
        platform::SelectGuard font(scratch, FontHandle());
        GdiTextMeasurer canvas(CanvasDC());
        Sizer sizer(*this, canvas);
        const DockPaintPlan plan = Rows().PlanPaint(sizer);
        // What the buffer will hold: a toolbar not drawn now keeps its image only where it was.
        std::vector<Placed> placed;
        for (const DockPlacement& p : plan.toolbars) {
            for (const Rect& r : p.fillsBefore) Fill(area, r, face);
            tbToolbar& t = *p.toolbar;
            // Only what meets the region is drawn; every DockRect is set all the same.
            if (!Meets(p.dockRect, region)) {
                auto kept = std::find_if(placed_.begin(), placed_.end(),
                                         [&](const Placed& q) { return q.toolbar == &t && q.rect == p.dockRect; });
                // A toolbar that moved but was not drawn has no good image in the buffer and is
                // left out. placed_ is then shorter than DockedToolbars, which makes
                // CopyMovedToolbars decline until a later paint has filled the gap.
                if (kept != placed_.end()) placed.push_back(*kept);
                continue;
            }
            placed.push_back(Placed{&t, p.dockRect});
            // The scratch picture still holds the toolbar drawn before, so its part is cleared
            // first.
            Fill(scratch, p.scratchClear, face);
            int w = 0;
            int h = 0;
            const RECT origin{0, 0, 0, 0};
            PaintToolbar(t, scratch, region, origin, DockedButtonSize(t), this, canvas, PaintStateOf(t, handle_), w, h);
            t.DockRect = p.dockRect;  // the painter left its own rectangle at the origin there
            if (p.cut) {
                const TfrmTB* window = WindowOf(t);
                // The frame is drawn anew at the cut, as the toolbar's own edge lies beyond it;
                // flashing or being customised gives it the stronger form here too.
                const bool strong = (window && window->Flashing) || t.Customising;
                if (!p.visibleFrame.Empty())
                    DrawFrame(scratch, RECT{p.visibleFrame.left, p.visibleFrame.top, p.visibleFrame.right,
                                            p.visibleFrame.bottom},
                              strong ? 4 : 1, false);
                if (ChevronWanted(t, canvas, p)) {
                    // A press on the strip from the chevron to the cut opens its menu.
                    const Rect strip = Vertical() ? Rect{0, p.chevronAt.y, p.size.w, p.visible}
                                                  : Rect{p.chevronAt.x, 0, p.visible, p.size.h};
                    // The scratch picture has the toolbar at its origin, while presses come in
                    // area coordinates. A strip {180, 0, 192, 26} of a toolbar docked at (100, 0)
                    // is kept as {280, 0, 292, 26}.
                    placed.back().chevron = strip.Offset(p.dockRect.left, p.dockRect.top);
                    Fill(scratch, p.chevronFill, face);
                    const COLORREF ink = ReadableOn(GetSysColor(COLOR_BTNTEXT), GetSysColor(COLOR_BTNFACE));
                    if (Vertical())
                        DrawChevronDown(scratch, p.chevronAt.x, p.chevronAt.y, ink, t.Px);
                    else
                        DrawChevronRight(scratch, p.chevronAt.x, p.chevronAt.y, ink, t.Px);
                }
            }
            BitBlt(area, p.dockRect.left, p.dockRect.top, p.size.w, p.size.h, scratch, 0, 0, SRCCOPY);
        }
        for (const Rect& r : plan.fillsAfter) Fill(area, r, face);
        // Replaced only after the loop, which still looks up kept images in the former list.
        placed_ = std::move(placed);
        BitBlt(target, region.left, region.top, region.right - region.left, region.bottom - region.top, area,
               region.left, region.top, SRCCOPY);
    } catch (...) {
        // A failed paint leaves the area as it was; the next one tries again.
    }
}

LRESULT TToolbarDockArea::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The tooltip sees each message before the switch, whose cases mostly return without passing
    // it on.
    hintTool_.Relay(handle_, message, wParam, lParam);
    switch (message) {
        case WM_ERASEBKGND:
            // Reports the background as erased; PaintRegion fills it, and an erase before that
            // would flicker.
            return 1;
        case platform::kDpiChangedAfterParent:
            DpiChanged(platform::WindowDpi(handle_));
            return 0;
        case WM_PAINT: {
            // A DC handed in wParam is painted whole, without BeginPaint, as for WM_PRINTCLIENT
            // below.
            if (wParam) {
                Paint(reinterpret_cast<HDC>(wParam));
                return 0;
            }
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(handle_, &ps);
            if (dc) PaintRegion(dc, ps.rcPaint);
            // Reached even after a failed paint, because PaintRegion lets no exception out;
            // without the pair closed the paint would not be finished properly.
            EndPaint(handle_, &ps);
            return 0;
        }
        case WM_PRINTCLIENT:
            Paint(reinterpret_cast<HDC>(wParam));
            return 0;
        case WM_MOUSEMOVE:
            // Coordinates are signed: with the mouse captured, a point left of the area can arrive
            // as 0xFFFB, which the cast turns into -5 and not 65531.
            OnMouseMove(wParam, POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
            return 0;
        case WM_LBUTTONDOWN:
            OnLeftDown(wParam, POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
            return 0;
        case WM_LBUTTONUP:
            OnLeftUp(wParam, POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
            return 0;
        case WM_RBUTTONUP:
            OnRightUp();
            // Goes on to the default handling, unlike the left button. A WM_CONTEXTMENU that
            // follows from the mouse has a real position in lParam and is swallowed below; only
            // the keyboard form opens a menu there.
            break;
        case WM_KEYDOWN:
            OnKeyDown(wParam);
            return 0;
        case WM_GETDLGCODE:
            // Inside a dialog the arrows, Tab and the other keys then come to OnKeyDown instead of
            // moving the focus between controls.
            return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTTAB;
        case WM_CONTEXTMENU:
            // The context-menu key or Shift+F10 while the area has the keys.
            if (lParam == -1 && HotToolbar) {
                const POINT at = KeyboardMenuPoint(*HotToolbar);
                ContextMenu(&at);
            }
            return 0;
        case WM_KILLFOCUS:
            // For this message wParam is the window that gets the focus, or null.
            Accessibility().FocusLeaving(handle_, reinterpret_cast<HWND>(wParam));
            break;
        case WM_GETOBJECT: {
            LRESULT object = 0;
            // When the request is not answered here, the default handling gets it.
            if (Accessibility().AnswerGetObject(*this, wParam, lParam, object)) return object;
            break;
        }
    }
    return Control::WndProc(message, wParam, lParam);
}

}  // namespace kestrel
