/*
 * Answers accessibility questions about one toolbar, and clicks or highlights its commands for a
 * client, reading the live window and record at each call. Child ids are positions in the current
 * layout, and At turns one into the Target that most methods work from. Rectangles start in
 * toolbar coordinates, pass through ToHost or HostCell into the window that draws the toolbar, and
 * are then mapped to the screen. That window is the dock area's when docked and the toolbar's own
 * otherwise, which is why so many steps branch on AreaOf. Actions go through the ordinary mouse
 * handling and may end with the window destroyed.
 */
#include "accessibility/toolbar_object.h"

#include <algorithm>

#include "accessibility/command_text.h"
#include "accessibility/dock_area_object.h"
#include "accessibility/oleacc_calls.h"
#include "accessibility/win_events.h"
#include "dock/dock_area.h"
#include "model/edit_geometry.h"
#include "model/win/gdi_canvas.h"
#include "toolbar/capture_window.h"
#include "toolbar/pointer.h"
#include "toolbar/toolbar_window.h"

namespace kestrel::access {
namespace {

// Right and bottom are outside, so a rectangle with crossed edges contains no point.
bool Contains(const Rect& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

}  // namespace

ComPtr<ToolbarObject> ToolbarObject::Create(TfrmTB& window) {
    return ComPtr<ToolbarObject>::Adopt(new ToolbarObject(window));
}

ToolbarObject::ToolbarObject(TfrmTB& window) : AccessibleBase(window.Life()), window_(&window) {}

// The life check must come first, since window_ may dangle without it. A window without a record
// counts as gone too, which lets the other methods dereference Toolbar() unchecked.
bool ToolbarObject::Connected() const {
    return AccessibleBase::Connected() && !window_->Destroying() && window_->Toolbar();
}

// The cast yields null for any other kind of dock area, and callers then treat the toolbar as one
// in its own window.
TToolbarDockArea* ToolbarObject::AreaOf(const tbToolbar& toolbar) {
    return toolbar.Docked ? dynamic_cast<TToolbarDockArea*>(toolbar.DockArea) : nullptr;
}

HWND ToolbarObject::HostOf(const tbToolbar& toolbar, TfrmTB& window) {
    if (TToolbarDockArea* area = AreaOf(toolbar)) return area->HandleAllocated() ? area->Handle() : nullptr;
    return window.HandleAllocated() ? window.Handle() : nullptr;
}

ToolbarObject::Target ToolbarObject::At(long id) const {
    Target target;
    target.Window = window_;
    target.Toolbar = window_->Toolbar();
    target.Id = id;
    if (id == CHILDID_SELF) return target;
    target.Index = static_cast<size_t>(id - 1);
    const std::optional<ToolbarChild> child = ChildAt(*target.Toolbar, target.Index);
    target.Command = child ? child->Command : nullptr;
    // An index past the end also sets this, so for a child id Command may be dereferenced whenever
    // Separator is false.
    target.Separator = target.Command == nullptr;
    return target;
}

// Measures all children and picks one by Index, which fits because ChildRects and ChildAt walk the
// cells in the same order. The result is in toolbar coordinates, so callers still have to apply
// ToHost or HostCell.
bool ToolbarObject::ChildRect(const Target& target, Rect& rect) {
    GdiTextMeasurer canvas(target.Window->CanvasDC());
    const std::vector<Rect> rects = ChildRects(*target.Toolbar, canvas);
    if (target.Index >= rects.size()) return false;
    rect = rects[target.Index];
    return true;
}

Rect ToolbarObject::HostCell(const tbToolbar& t, TfrmTB& window, const Rect& cell) {
    const Rect bounds = t.Docked ? t.DockRect : Rect{0, 0, window.ClientWidth(), window.ClientHeight()};
    const Rect h = ToHost(t, cell);
    // With a DockRect from 100 to 160 across, a cell that lands at 145 to 169 is cut to 145 to
    // 160. A cell wholly outside comes back with no area, which Location rejects and HitTest never
    // matches.
    return Rect{std::max(h.left, bounds.left), std::max(h.top, bounds.top), std::min(h.right, bounds.right),
                std::min(h.bottom, bounds.bottom)};
}

// Cells have no windows of their own, so focus means being the hot command while the host window
// has the keyboard. Toolbars in one dock area share that window, hence the extra HotToolbar test.
bool ToolbarObject::HasFocus(const Target& target) {
    const tbToolbar& t = *target.Toolbar;
    if (!target.Command || t.HotCommand != target.Command) return false;
    HWND host = HostOf(t, *target.Window);
    if (!host || GetFocus() != host) return false;
    if (TToolbarDockArea* area = AreaOf(t)) return area->HotToolbar == &t;
    return true;
}

void ToolbarObject::Click(const Target& target) {
    Rect cell;
    if (!ChildRect(target, cell)) return;
    tbToolbar& t = *target.Toolbar;
    TfrmTB& window = *target.Window;
    // Nine pixels in from the corner, but never past the last pixel: a cell from 15 to 39 is
    // clicked at 24, one from 15 to 21 at 20.
    Point p{std::min(cell.left + 9, cell.right - 1), std::min(cell.top + 9, cell.bottom - 1)};
    if (target.Command->Edit) {
        // An edit field is clicked in its text area, where a click opens its editor or list.
        const Rect area = EditArea(t, *target.Command, Point{cell.left + 1, cell.top + 1}, cell.Width() - 1);
        p = Point{area.right - 1, (area.top + area.bottom) / 2};
    }
    // A one-pixel rectangle lets ToHost swap the axes on a vertical bar: with DockRect starting at
    // 0,50 the point 24,10 becomes 10,74.
    const Rect at = ToHost(t, Rect{p.x, p.y, p.x + 1, p.y + 1});
    // A weak reference does not keep the window alive; it only tells, after the click, whether
    // window and t may still be touched.
    const std::weak_ptr<const bool> life = window.Life();
    // Like keyboard navigation: a menu the click opens takes the keys, and the resting pointer
    // does not choose another item meanwhile.
    window.KeyboardPress = true;
    IgnoreMouseMoves();
    if (TToolbarDockArea* area = AreaOf(t)) {
        const LPARAM param = PointParam(at.left, at.top);
        area->TrackPointer(0, POINT{at.left, at.top});
        // Sent rather than posted, so the press is fully handled before the release, and both
        // before KeyboardPress is cleared.
        SendMessageW(area->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, param);
        SendMessageW(area->Handle(), WM_LBUTTONUP, 0, param);
    } else {
        MouseMove(t, MouseMessage{0, p.x, p.y}, nullptr);
        // The press may fire a command whose handler frees the window and its record.
        MouseDown(t, MouseMessage{MK_LBUTTON, p.x, p.y}, nullptr);
        if (!life.expired() && t.Window) MouseUp(t, MouseMessage{0, p.x, p.y}, nullptr);
    }
    if (!life.expired()) window.KeyboardPress = false;
}

// Aims at the same point as Click for an ordinary command, but only moves the pointer there
// without pressing. HotCommandFocused comes last, when the focus and the move are done.
void ToolbarObject::MakeHot(const Target& target) {
    Rect cell;
    if (!ChildRect(target, cell)) return;
    tbToolbar& t = *target.Toolbar;
    const Point p{std::min(cell.left + 9, cell.right - 1), std::min(cell.top + 9, cell.bottom - 1)};
    const Rect at = ToHost(t, Rect{p.x, p.y, p.x + 1, p.y + 1});
    IgnoreMouseMoves();
    if (TToolbarDockArea* area = AreaOf(t)) {
        area->SetFocus();
        area->TrackPointer(0, POINT{at.left, at.top});
    } else {
        target.Window->SetFocus();
        MouseMove(t, MouseMessage{0, p.x, p.y}, nullptr);
    }
    HotCommandFocused(t);
}

long ToolbarObject::ChildCount() const { return static_cast<long>(ChildCountOf(*window_->Toolbar())); }

HRESULT ToolbarObject::Parent(IDispatch** parent) const {
    if (TToolbarDockArea* area = AreaOf(*window_->Toolbar())) {
        ComPtr<DockAreaObject> object = DockAreaObject::Create(*area);
        // QueryInterface gives the caller a reference of its own, which outlives the local one.
        return object->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(parent));
    }
    if (!window_->HandleAllocated()) return S_FALSE;
    return access::AccessibleObjectFromWindow(window_->Handle(), static_cast<DWORD>(OBJID_WINDOW), IID_IDispatch,
                                              reinterpret_cast<void**>(parent));
}

std::string ToolbarObject::Name(long id) const {
    const Target target = At(id);
    if (target.Id == CHILDID_SELF) return target.Toolbar->Name;
    return target.Command ? CommandName(*target.Toolbar, *target.Command) : std::string();
}

std::optional<std::string> ToolbarObject::Value(long id) const {
    const Target target = At(id);
    // An edit field without text still has a value, the empty string; everything else has none.
    if (!target.Command || !target.Command->Edit) return std::nullopt;
    return target.Command->Text;
}

std::string ToolbarObject::Description(long id) const {
    const Target target = At(id);
    // The shortcut key is given here because KeyboardShortcut reports the mnemonic.
    return target.Command ? CommandAccelerator(*target.Command) : std::string();
}

std::string ToolbarObject::Help(long id) const {
    const Target target = At(id);
    return target.Command ? target.Command->Hint : std::string();
}

std::string ToolbarObject::KeyboardShortcut(long id) const {
    const Target target = At(id);
    return target.Command ? CommandKeyboardShortcut(*target.Toolbar, *target.Command) : std::string();
}

std::string ToolbarObject::DefaultAction(long id) const {
    const Target target = At(id);
    return target.Command ? CommandDefaultAction(*target.Toolbar, *target.Command) : std::string();
}

long ToolbarObject::Role(long id) const {
    const Target target = At(id);
    if (target.Id == CHILDID_SELF) return ToolbarRole(*target.Toolbar);
    if (target.Separator) return ROLE_SYSTEM_SEPARATOR;
    return CommandRole(*target.Toolbar, *target.Command);
}

long ToolbarObject::State(long id) const {
    const Target target = At(id);
    const tbToolbar& t = *target.Toolbar;
    if (target.Id == CHILDID_SELF) {
        TToolbarDockArea* area = AreaOf(t);
        // A docked toolbar is drawn by its area, so the area's visibility counts, not that of its
        // own window.
        const bool shown = area ? area->Visible() : target.Window->Visible();
        return shown ? 0 : STATE_SYSTEM_INVISIBLE;
    }
    if (target.Separator) return 0;
    long bits = CommandState(t, *target.Command);
    bool hot = t.HotCommand == target.Command;
    if (hot) {
        // A command shown twice is hot in the cell the pointer (or keyboard) chose.
        const std::vector<ToolbarChild> children = ChildrenOf(t);
        const auto shown =
            std::count_if(children.begin(), children.end(), [&](const ToolbarChild& c) { return c.Command == target.Command; });
        Rect cell;
        // Measuring is needed only for a command with several cells. HitPoint is compared with the
        // uncut cell, both in toolbar coordinates.
        if (shown > 1 && ChildRect(target, cell))
            hot = Contains(cell, POINT{t.HitPoint.x, t.HitPoint.y});
    }
    if (hot) bits |= STATE_SYSTEM_HOTTRACKED;
    if (hot && HasFocus(target)) bits |= STATE_SYSTEM_FOCUSED;
    return bits;
}

bool ToolbarObject::Location(long id, RECT& r) const {
    const Target target = At(id);
    const tbToolbar& t = *target.Toolbar;
    HWND host = HostOf(t, *target.Window);
    if (!host) return false;
    if (target.Id == CHILDID_SELF) {
        if (t.Docked) {
            r = RECT{t.DockRect.left, t.DockRect.top, t.DockRect.right, t.DockRect.bottom};
            // The RECT is passed as two points, and a null target window means the screen.
            MapWindowPoints(host, nullptr, reinterpret_cast<POINT*>(&r), 2);
        } else {
            GetWindowRect(host, &r);
        }
        return true;
    }
    Rect cell;
    if (!ChildRect(target, cell)) return false;
    const Rect h = HostCell(t, *target.Window, cell);
    if (h.Empty()) return false;
    r = RECT{h.left, h.top, h.right, h.bottom};
    MapWindowPoints(host, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return true;
}

HRESULT ToolbarObject::Focus(VARIANT* child) const {
    const Target self = At(CHILDID_SELF);
    const std::vector<ToolbarChild> children = ChildrenOf(*self.Toolbar);
    for (size_t i = 0; i < children.size(); ++i) {
        // Targets are filled from one list because At would walk the cells from the start for
        // every child.
        Target t = self;
        t.Index = i;
        t.Id = static_cast<long>(i + 1);
        t.Command = children[i].Command;
        if (HasFocus(t)) {
            SetInt(child, t.Id);
            return S_OK;
        }
    }
    return S_FALSE;
}

// The hot command counts as selected whether or not the host has the keyboard focus.
HRESULT ToolbarObject::Selection(VARIANT* child) const {
    const tbToolbar& t = *window_->Toolbar();
    if (!t.HotCommand) return S_FALSE;
    const std::vector<ToolbarChild> list = ChildrenOf(t);
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].Command != t.HotCommand) continue;
        SetInt(child, static_cast<long>(i + 1));
        return S_OK;
    }
    return S_FALSE;
}

HRESULT ToolbarObject::HitTest(POINT screen, VARIANT* child) const {
    RECT whole;
    if (!Location(CHILDID_SELF, whole)) return S_FALSE;
    if (!PtInRect(&whole, screen)) return S_FALSE;
    const tbToolbar& t = *window_->Toolbar();
    POINT p = screen;
    // Location succeeded above, so HostOf has a window to give here.
    ScreenToClient(HostOf(t, *window_), &p);
    GdiTextMeasurer canvas(window_->CanvasDC());
    const std::vector<Rect> rects = ChildRects(t, canvas);
    // Neighbouring cells on a bar share a pixel column: one at 15 with width 23 covers 15 to 38,
    // and the next starts at 38. The earlier child wins there.
    for (size_t i = 0; i < rects.size(); ++i) {
        if (!Contains(HostCell(t, *window_, rects[i]), p)) continue;
        SetInt(child, static_cast<long>(i + 1));
        return S_OK;
    }
    SetInt(child, CHILDID_SELF);
    return S_OK;
}

HRESULT ToolbarObject::Select(long id, long flags) {
    const Target target = At(id);
    if (!target.Command || !target.Command->Enabled) return E_INVALIDARG;
    // One command is hot at a time, so adding to, extending or removing from a selection is
    // refused. Either accepted flag, or both, has the same effect.
    if (flags & ~(SELFLAG_TAKEFOCUS | SELFLAG_TAKESELECTION)) return E_INVALIDARG;
    if (flags == 0) return S_OK;
    MakeHot(target);
    return S_OK;
}

HRESULT ToolbarObject::DoDefaultAction(long id) {
    const Target target = At(id);
    // The toolbar itself and separators have no default action.
    if (!target.Command) return DISP_E_MEMBERNOTFOUND;
    if (!target.Command->Enabled) return E_FAIL;  // a click on it would do nothing
    Click(target);
    // Success means the click was attempted, not that the command did anything. The window may be
    // gone by now, so nothing here may use it after Click.
    return S_OK;
}

}  // namespace kestrel::access
