/*
 * Answers accessibility clients about one toolbar and acts on it for them. A call first gets the
 * live window, directly or through Resolve, which turns a child id into a Target. A Target holds
 * raw pointers that are good only until something frees the window, so none is kept between calls.
 * Geometry starts in toolbar coordinates, is moved into the host window by ToHost or HostCell, and
 * from there to the screen. Actions are played as mouse input at a point in the cell, so they run
 * the toolbar's own mouse handlers.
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

// Half-open: the right and bottom edges are outside, so an empty or inverted rectangle contains no
// point.
bool Contains(const Rect& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

}  // namespace

ComPtr<ToolbarObject> ToolbarObject::Create(TfrmTB& window) {
    return ComPtr<ToolbarObject>::Adopt(new ToolbarObject(window));
}

ToolbarObject::ToolbarObject(TfrmTB& window) : window_(&window), life_(window.Life()) {}

TfrmTB* ToolbarObject::Live() const {
    // The order matters: window_ may dangle once life_ has expired, so it is dereferenced only
    // after that test. A window that still exists but is being destroyed, or has no toolbar,
    // counts as gone too.
    if (life_.expired() || window_->Destroying() || !window_->Toolbar()) return nullptr;
    return window_;
}

TToolbarDockArea* ToolbarObject::AreaOf(const tbToolbar& toolbar) {
    // Also null when the toolbar is docked in something other than a TToolbarDockArea; callers
    // then take the path for a floating toolbar.
    return toolbar.Docked ? dynamic_cast<TToolbarDockArea*>(toolbar.DockArea) : nullptr;
}

HWND ToolbarObject::HostOf(const tbToolbar& toolbar, TfrmTB& window) {
    // A toolbar in an area without a handle has no host at all; it does not fall back to its own
    // window.
    if (TToolbarDockArea* area = AreaOf(toolbar)) return area->HandleAllocated() ? area->Handle() : nullptr;
    return window.HandleAllocated() ? window.Handle() : nullptr;
}

HRESULT ToolbarObject::Resolve(const VARIANT& child, Target& target) const {
    TfrmTB* window = Live();
    if (!window) return CO_E_OBJNOTCONNECTED;
    target.Window = window;
    target.Toolbar = window->Toolbar();
    target.Id = ChildIdOf(child);
    if (target.Id == CHILDID_SELF) return S_OK;
    // The children are listed anew for each call, because the layout may have changed since the
    // client learned the id. With 5 children, id 3 gives Index 2, while -1 and 6 are refused.
    const std::vector<ToolbarChild> children = ChildrenOf(*target.Toolbar);
    if (target.Id < 1 || static_cast<size_t>(target.Id) > children.size()) return E_INVALIDARG;
    target.Index = static_cast<size_t>(target.Id - 1);
    target.Command = children[target.Index].Command;
    target.Separator = target.Command == nullptr;
    return S_OK;
}

// Measures the whole toolbar, since a cell starts where the one before it ends, and picks the
// entry at Index. The result is in toolbar coordinates. CHILDID_SELF must be handled before
// calling: its Index is 0, which would yield the first child's cell.
bool ToolbarObject::ChildRect(const Target& target, Rect& rect) {
    GdiTextMeasurer canvas(target.Window->CanvasDC());
    const std::vector<Rect> rects = ChildRects(*target.Toolbar, canvas);
    if (target.Index >= rects.size()) return false;
    rect = rects[target.Index];
    return true;
}

Rect ToolbarObject::HostCell(const tbToolbar& t, TfrmTB& window, const Rect& cell) {
    // DockRect lies in the area's client coordinates, the same space ToHost maps a docked cell
    // into. Floating, a cell ending at 101 in a client area 100 wide is cut to 100.
    const Rect bounds = t.Docked ? t.DockRect : Rect{0, 0, window.ClientWidth(), window.ClientHeight()};
    const Rect h = ToHost(t, cell);
    return Rect{std::max(h.left, bounds.left), std::max(h.top, bounds.top), std::min(h.right, bounds.right),
                std::min(h.bottom, bounds.bottom)};
}

// Being hot is not enough: the host must hold the keyboard focus, and in a dock area, where
// several toolbars share one window, this one must be the hot toolbar. For a command shown twice
// this holds for both cells; get_accState narrows it down by the hit point.
bool ToolbarObject::HasFocus(const Target& target) const {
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
    // Nine pixels in from the corner, but never past the last pixel of a small cell: a cell from 6
    // to 27 is clicked at 15, one from 6 to 12 at 11.
    Point p{std::min(cell.left + 9, cell.right - 1), std::min(cell.top + 9, cell.bottom - 1)};
    if (target.Command->Edit) {
        // An edit field is clicked in its text area, where a click opens its editor or list.
        const Rect area = EditArea(t, *target.Command, Point{cell.left + 1, cell.top + 1}, cell.Width() - 1);
        // The last column of the text area, half-way down. The area was computed from the cell's
        // width less one, because ChildRects makes each command's rectangle a pixel wider than the
        // cell is laid out.
        p = Point{area.right - 1, (area.top + area.bottom) / 2};
    }
    // A one-pixel rectangle lets ToHost do the swap of axes for a vertical bar: the point (15, 3)
    // with DockRect at (0, 40) becomes (3, 55). Only left and top are used afterwards.
    const Rect at = ToHost(t, Rect{p.x, p.y, p.x + 1, p.y + 1});
    // Copied before the click, since afterwards the window reference itself may be dead and cannot
    // be asked.
    const std::weak_ptr<const bool> life = window.Life();
    // Like keyboard navigation: a menu the click opens takes the keys, and the resting pointer
    // does not choose another item meanwhile.
    window.KeyboardPress = true;
    IgnoreMouseMoves();
    // A docked toolbar is clicked through its area's window, in client coordinates; a floating one
    // has its handlers called directly, in toolbar coordinates. Either way the pointer is moved to
    // the cell before the press.
    if (TToolbarDockArea* area = AreaOf(t)) {
        const LPARAM param = PointParam(at.left, at.top);
        area->TrackPointer(0, POINT{at.left, at.top});
        SendMessageA(area->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, param);
        SendMessageA(area->Handle(), WM_LBUTTONUP, 0, param);
    } else {
        MouseMove(t, MouseMessage{0, p.x, p.y}, nullptr);
        // The press may fire a command whose handler frees the window and its record.
        MouseDown(t, MouseMessage{MK_LBUTTON, p.x, p.y}, nullptr);
        // The life test comes first because t may have been freed with the window. A toolbar that
        // survived but lost its window gets no release either.
        if (!life.expired() && t.Window) MouseUp(t, MouseMessage{0, p.x, p.y}, nullptr);
    }
    if (!life.expired()) window.KeyboardPress = false;
}

// The same point as in Click, but with a move only and no press. The host takes the focus first,
// because HotCommandFocused reports nothing while the focus is elsewhere.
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
    // Called explicitly so that the focus is reported even when the move left the command and hit
    // point as they were, a case in which HotCommandWatch stays silent.
    HotCommandFocused(t);
}

HRESULT ToolbarObject::get_accParent(IDispatch** parent) {
    if (!parent) return E_POINTER;
    *parent = nullptr;
    TfrmTB* window = Live();
    if (!window) return CO_E_OBJNOTCONNECTED;
    if (TToolbarDockArea* area = AreaOf(*window->Toolbar())) {
        ComPtr<DockAreaObject> object = DockAreaObject::Create(*area);
        // The reference QueryInterface adds belongs to the caller; the local pointer gives up its
        // own on return.
        return object->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(parent));
    }
    if (!window->HandleAllocated()) return S_FALSE;
    // Floating, the parent is the system's object for the window frame. The qualified name picks
    // the wrapper that loads oleacc on demand, not the system function.
    return access::AccessibleObjectFromWindow(window->Handle(), static_cast<DWORD>(OBJID_WINDOW), IID_IDispatch,
                                      reinterpret_cast<void**>(parent));
}

HRESULT ToolbarObject::get_accChildCount(long* count) {
    if (!count) return E_POINTER;
    *count = 0;
    TfrmTB* window = Live();
    if (!window) return CO_E_OBJNOTCONNECTED;
    *count = static_cast<long>(ChildrenOf(*window->Toolbar()).size());
    return S_OK;
}

HRESULT ToolbarObject::get_accChild(VARIANT child, IDispatch** object) {
    // Here and in the other getters the out parameter is cleared before anything can fail, so a
    // client never reads a stale pointer after an error.
    if (!object) return E_POINTER;
    *object = nullptr;
    Target target;
    const HRESULT hr = Resolve(child, target);
    if (FAILED(hr)) return hr;
    if (target.Id == CHILDID_SELF) return QueryInterface(IID_IDispatch, reinterpret_cast<void**>(object));
    return S_FALSE;  // the commands are simple elements of this object
}

HRESULT ToolbarObject::get_accName(VARIANT child, BSTR* name) {
    if (!name) return E_POINTER;
    *name = nullptr;
    Target target;
    const HRESULT hr = Resolve(child, target);
    if (FAILED(hr)) return hr;
    if (target.Id == CHILDID_SELF) return ReturnText(target.Toolbar->Name, name);
    if (target.Separator) return S_FALSE;
    return ReturnText(CommandName(*target.Toolbar, *target.Command), name);
}

HRESULT ToolbarObject::get_accValue(VARIANT child, BSTR* value) {
    if (!value) return E_POINTER;
    *value = nullptr;
    Target target;
    const HRESULT hr = Resolve(child, target);
    if (FAILED(hr)) return hr;
    // The toolbar itself, separators and commands without an edit field have no value at all,
    // which is an error here; a missing name, description or help text is S_FALSE instead.
    if (!target.Command || !target.Command->Edit) return DISP_E_MEMBERNOTFOUND;
    return ReturnText(target.Command->Text, value);
}

HRESULT ToolbarObject::get_accDescription(VARIANT child, BSTR* description) {
    if (!description) return E_POINTER;
    *description = nullptr;
    Target target;
    const HRESULT hr = Resolve(child, target);
    if (FAILED(hr)) return hr;
    if (!target.Command) return S_FALSE;
    return ReturnText(CommandAccelerator(*target.Command), description);
}

HRESULT ToolbarObject::get_accRole(VARIANT child, VARIANT* role) {
    if (!role) return E_POINTER;
    // VariantInit rather than VariantClear, as the caller's variant may hold garbage. Done before
    // Resolve, it leaves VT_EMPTY on failure.
    VariantInit(role);
    Target target;
    const HRESULT hr = Resolve(child, target);
    if (FAILED(hr)) return hr;
    if (target.Id == CHILDID_SELF)
        SetInt(role, ToolbarRole(*target.Toolbar));
    else if (target.Separator)
        SetInt(role, ROLE_SYSTEM_SEPARATOR);
    else
        SetInt(role, CommandRole(*target.Toolbar, *target.Command));
    return S_OK;
}

HRESULT ToolbarObject::get_accState(VARIANT child, VARIANT* state) {
    if (!state) return E_POINTER;
    VariantInit(state);
    Target target;
    const HRESULT hr = Resolve(child, target);
    if (FAILED(hr)) return hr;
    const tbToolbar& t = *target.Toolbar;
    if (target.Id == CHILDID_SELF) {
        // Docked, the toolbar is as visible as its area; the state of its own window is not
        // consulted.
        TToolbarDockArea* area = AreaOf(t);
        const bool shown = area ? area->Visible() : target.Window->Visible();
        SetInt(state, shown ? 0 : STATE_SYSTEM_INVISIBLE);
        return S_OK;
    }
    if (target.Separator) {
        SetInt(state, 0);
        return S_OK;
    }
    long bits = CommandState(t, *target.Command);
    bool hot = t.HotCommand == target.Command;
    if (hot) {
        // A command shown twice is hot in the cell the pointer (or keyboard) chose.
        const std::vector<ToolbarChild> children = ChildrenOf(t);
        const auto shown =
            std::count_if(children.begin(), children.end(), [&](const ToolbarChild& c) { return c.Command == target.Command; });
        // The hit point is compared in toolbar coordinates, so the cell needs no ToHost. If
        // children 2 and 5 show the same command and the point lies in 5, only 5 stays hot. With a
        // single cell the point is not looked at.
        Rect cell;
        if (shown > 1 && ChildRect(target, cell))
            hot = Contains(cell, POINT{t.HitPoint.x, t.HitPoint.y});
    }
    if (hot) bits |= STATE_SYSTEM_HOTTRACKED;
    // Tested only for the hot cell, so of a command shown twice just the chosen one is reported as
    // focused.
    if (hot && HasFocus(target)) bits |= STATE_SYSTEM_FOCUSED;
    SetInt(state, bits);
    return S_OK;
}

HRESULT ToolbarObject::get_accHelp(VARIANT child, BSTR* help) {
    if (!help) return E_POINTER;
    *help = nullptr;
    Target target;
    const HRESULT hr = Resolve(child, target);
    if (FAILED(hr)) return hr;
    if (!target.Command) return S_FALSE;
    return ReturnText(target.Command->Hint, help);
}

HRESULT ToolbarObject::get_accHelpTopic(BSTR* file, VARIANT child, long* topic) {
    // Both out parameters may be null here. The id is still resolved, so a dead window or a bad id
    // gives its own error rather than the missing member.
    if (file) *file = nullptr;
    if (topic) *topic = 0;
    Target target;
    const HRESULT hr = Resolve(child, target);
    return FAILED(hr) ? hr : DISP_E_MEMBERNOTFOUND;
}

HRESULT ToolbarObject::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) {
    if (!shortcut) return E_POINTER;
    *shortcut = nullptr;
    Target target;
    const HRESULT hr = Resolve(child, target);
    if (FAILED(hr)) return hr;
    if (!target.Command) return S_FALSE;
    return ReturnText(CommandKeyboardShortcut(*target.Toolbar, *target.Command), shortcut);
}

HRESULT ToolbarObject::get_accFocus(VARIANT* child) {
    if (!child) return E_POINTER;
    VariantInit(child);
    Target self;
    VARIANT selfId;
    SetInt(&selfId, CHILDID_SELF);
    const HRESULT hr = Resolve(selfId, self);
    if (FAILED(hr)) return hr;
    const std::vector<ToolbarChild> children = ChildrenOf(*self.Toolbar);
    for (size_t i = 0; i < children.size(); ++i) {
        // HasFocus reads only the window, toolbar and command, so Separator can stay unset; a
        // separator's null Command already makes it answer no. The first matching cell wins.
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

HRESULT ToolbarObject::get_accSelection(VARIANT* children) {
    if (!children) return E_POINTER;
    VariantInit(children);
    TfrmTB* window = Live();
    if (!window) return CO_E_OBJNOTCONNECTED;
    const tbToolbar& t = *window->Toolbar();
    // Needed before the loop: a separator's Command is null as well, so a null HotCommand would
    // select the first separator. The focus plays no part here, unlike in get_accFocus.
    if (!t.HotCommand) return S_FALSE;
    const std::vector<ToolbarChild> list = ChildrenOf(t);
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].Command != t.HotCommand) continue;
        SetInt(children, static_cast<long>(i + 1));
        return S_OK;
    }
    return S_FALSE;
}

HRESULT ToolbarObject::get_accDefaultAction(VARIANT child, BSTR* action) {
    if (!action) return E_POINTER;
    *action = nullptr;
    Target target;
    const HRESULT hr = Resolve(child, target);
    if (FAILED(hr)) return hr;
    if (!target.Command) return S_FALSE;
    return ReturnText(CommandDefaultAction(*target.Toolbar, *target.Command), action);
}

HRESULT ToolbarObject::accSelect(long flags, VARIANT child) {
    Target target;
    const HRESULT hr = Resolve(child, target);
    if (FAILED(hr)) return hr;
    if (!target.Command || !target.Command->Enabled) return E_INVALIDARG;
    // Taking the focus and taking the selection are the same act here, so either flag or both lead
    // to MakeHot; adding, extending or removing a selection is refused.
    if (flags & ~(SELFLAG_TAKEFOCUS | SELFLAG_TAKESELECTION)) return E_INVALIDARG;
    if (flags == 0) return S_OK;
    MakeHot(target);
    return S_OK;
}

HRESULT ToolbarObject::accLocation(long* left, long* top, long* width, long* height, VARIANT child) {
    if (!left || !top || !width || !height) return E_POINTER;
    *left = *top = *width = *height = 0;
    Target target;
    const HRESULT hr = Resolve(child, target);
    if (FAILED(hr)) return hr;
    const tbToolbar& t = *target.Toolbar;
    HWND host = HostOf(t, *target.Window);
    if (!host) return S_FALSE;
    RECT r;
    if (target.Id == CHILDID_SELF) {
        if (t.Docked) {
            r = RECT{t.DockRect.left, t.DockRect.top, t.DockRect.right, t.DockRect.bottom};
            // Two points are the rectangle's corners, and a null target window means the screen.
            MapWindowPoints(host, nullptr, reinterpret_cast<POINT*>(&r), 2);
        } else {
            // Already in screen coordinates, and it covers the whole window, not just the client
            // area the cells lie in.
            GetWindowRect(host, &r);
        }
    } else {
        Rect cell;
        if (!ChildRect(target, cell)) return S_FALSE;
        const Rect h = HostCell(t, *target.Window, cell);
        // A cell wholly outside the toolbar's bounds has no location, and the outputs stay zero.
        if (h.Empty()) return S_FALSE;
        r = RECT{h.left, h.top, h.right, h.bottom};
        MapWindowPoints(host, nullptr, reinterpret_cast<POINT*>(&r), 2);
    }
    *left = r.left;
    *top = r.top;
    *width = r.right - r.left;
    *height = r.bottom - r.top;
    return S_OK;
}

HRESULT ToolbarObject::accNavigate(long direction, VARIANT start, VARIANT* end) {
    if (!end) return E_POINTER;
    VariantInit(end);
    Target target;
    const HRESULT hr = Resolve(start, target);
    if (FAILED(hr)) return hr;
    const long count = static_cast<long>(ChildrenOf(*target.Toolbar).size());
    // Targets are child ids, checked against the range after the switch. With no children, first
    // gives 1 and last gives 0, and both end as S_FALSE; with 5, the next after 5 gives 6 and does
    // too.
    long to = 0;
    switch (direction) {
        case NAVDIR_FIRSTCHILD:
        case NAVDIR_LASTCHILD:
            if (target.Id != CHILDID_SELF) return E_INVALIDARG;
            to = direction == NAVDIR_FIRSTCHILD ? 1 : count;
            break;
        // All directions follow the id order, whichever way the bar runs, and separators are stops
        // like any other child.
        case NAVDIR_NEXT:
        case NAVDIR_RIGHT:
        case NAVDIR_DOWN:
            if (target.Id == CHILDID_SELF) return S_FALSE;  // the toolbar's siblings are its parent's
            to = target.Id + 1;
            break;
        case NAVDIR_PREVIOUS:
        case NAVDIR_LEFT:
        case NAVDIR_UP:
            if (target.Id == CHILDID_SELF) return S_FALSE;
            to = target.Id - 1;
            break;
        default:
            return E_INVALIDARG;
    }
    if (to < 1 || to > count) return S_FALSE;
    SetInt(end, to);
    return S_OK;
}

HRESULT ToolbarObject::accHitTest(long x, long y, VARIANT* child) {
    if (!child) return E_POINTER;
    VariantInit(child);
    Target self;
    VARIANT selfId;
    SetInt(&selfId, CHILDID_SELF);
    const HRESULT hr = Resolve(selfId, self);
    if (FAILED(hr)) return hr;
    long left, top, width, height;
    // Compared with S_OK because S_FALSE is a success code. It also covers a missing host, so
    // HostOf below has a window to give.
    if (accLocation(&left, &top, &width, &height, selfId) != S_OK) return S_FALSE;
    if (x < left || x >= left + width || y < top || y >= top + height) return S_FALSE;
    const tbToolbar& t = *self.Toolbar;
    POINT p{x, y};
    ScreenToClient(HostOf(t, *self.Window), &p);
    GdiTextMeasurer canvas(self.Window->CanvasDC());
    const std::vector<Rect> rects = ChildRects(t, canvas);
    // Neighbouring cells overlap by a pixel: a cell at 6 laid out 20 wide reaches to 27, while the
    // next starts at 26. A point at 26 goes to the earlier child.
    for (size_t i = 0; i < rects.size(); ++i) {
        if (!Contains(HostCell(t, *self.Window, rects[i]), p)) continue;
        SetInt(child, static_cast<long>(i + 1));
        return S_OK;
    }
    // Inside the toolbar but on no child, such as its margin or caption.
    SetInt(child, CHILDID_SELF);
    return S_OK;
}

HRESULT ToolbarObject::accDoDefaultAction(VARIANT child) {
    Target target;
    const HRESULT hr = Resolve(child, target);
    if (FAILED(hr)) return hr;
    if (!target.Command) return DISP_E_MEMBERNOTFOUND;
    if (!target.Command->Enabled) return E_FAIL;  // a click on it would do nothing
    // The click may free the window and the toolbar, so target must not be used after it. S_OK
    // means the click was attempted, not that the command ran.
    Click(target);
    return S_OK;
}

HRESULT ToolbarObject::put_accName(VARIANT child, BSTR) {
    Target target;
    const HRESULT hr = Resolve(child, target);
    return FAILED(hr) ? hr : DISP_E_MEMBERNOTFOUND;
}

// Even an edit field's text cannot be set this way; only the id is checked.
HRESULT ToolbarObject::put_accValue(VARIANT child, BSTR) {
    Target target;
    const HRESULT hr = Resolve(child, target);
    return FAILED(hr) ? hr : DISP_E_MEMBERNOTFOUND;
}

}  // namespace kestrel::access
