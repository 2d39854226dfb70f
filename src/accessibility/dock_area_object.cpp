/*
 * Presents a dock area to accessibility clients as a grouping whose children are its docked
 * toolbars, and lets one child id reach a command inside a toolbar. Most calls pass through
 * Delegate, which checks that the area still exists, splits the id and makes a ToolbarObject to
 * answer; only for the area itself does the method answer here. Focus, navigation and hit testing
 * work on the docked list directly and translate ids back. Nothing about the toolbars is cached,
 * so ids follow the current order of DockedToolbars.
 */
#include "accessibility/dock_area_object.h"

#include "accessibility/oleacc_calls.h"
#include "accessibility/toolbar_object.h"
#include "dock/dock_area.h"
#include "toolbar/toolbar_window.h"

namespace kestrel::access {
namespace {

const char* AreaName(TTBDAAlign align) {
    switch (align) {
        case TTBDAAlign::daTop: return "Top dock area";
        case TTBDAAlign::daBottom: return "Bottom dock area";
        case TTBDAAlign::daLeft: return "Left dock area";
        case TTBDAAlign::daRight: return "Right dock area";
    }
    return "Dock area";
}

}  // namespace

ComPtr<DockAreaObject> DockAreaObject::Create(TToolbarDockArea& area) {
    return ComPtr<DockAreaObject>::Adopt(new DockAreaObject(area));
}

// Clients may hold this object longer than the area exists, so the area's life token is kept
// beside the plain pointer.
DockAreaObject::DockAreaObject(TToolbarDockArea& area) : area_(&area), life_(area.Life()) {}

TToolbarDockArea* DockAreaObject::Live() const {
    // The token is tested first, because area_ must not be dereferenced once it has expired.
    if (life_.expired() || !area_->HandleAllocated()) return nullptr;
    return area_;
}

// Returns S_OK with the toolbar's object and the id within it, S_FALSE when the child is the area
// itself (both outputs are then untouched), or an error. S_FALSE counts as success, so callers
// must test for it apart from FAILED.
HRESULT DockAreaObject::Delegate(const VARIANT& child, ComPtr<ToolbarObject>& object, VARIANT& inner) const {
    TToolbarDockArea* area = Live();
    if (!area) return CO_E_OBJNOTCONNECTED;
    const long id = ChildIdOf(child);
    if (id == CHILDID_SELF) return S_FALSE;
    if (id < 1) return E_INVALIDARG;
    // Ids below kCommandIdStep are toolbar positions counted from 1. From there on the quotient is
    // the toolbar and the remainder the command: 3 * kCommandIdStep + 2 is command 2 of toolbar 3.
    const long toolbar = id < kCommandIdStep ? id : id / kCommandIdStep;
    const long command = id < kCommandIdStep ? CHILDID_SELF : id % kCommandIdStep;
    if (toolbar > static_cast<long>(area->DockedToolbars.size())) return E_INVALIDARG;
    TfrmTB* window = WindowOf(*area->DockedToolbars[static_cast<size_t>(toolbar - 1)]);
    // A docked toolbar can be in the list without a window; its id is then refused.
    if (!window) return E_INVALIDARG;
    object = ToolbarObject::Create(*window);
    SetInt(&inner, command);
    return S_OK;
}

HRESULT DockAreaObject::get_accParent(IDispatch** parent) {
    if (!parent) return E_POINTER;
    *parent = nullptr;
    TToolbarDockArea* area = Live();
    if (!area) return CO_E_OBJNOTCONNECTED;
    // The parent is the standard window object of the area's own handle, since this object stands
    // for what is inside that window.
    return access::AccessibleObjectFromWindow(area->Handle(), static_cast<DWORD>(OBJID_WINDOW), IID_IDispatch,
                                      reinterpret_cast<void**>(parent));
}

HRESULT DockAreaObject::get_accChildCount(long* count) {
    if (!count) return E_POINTER;
    *count = 0;
    TToolbarDockArea* area = Live();
    if (!area) return CO_E_OBJNOTCONNECTED;
    *count = static_cast<long>(area->DockedToolbars.size());
    return S_OK;
}

HRESULT DockAreaObject::get_accChild(VARIANT child, IDispatch** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    ComPtr<ToolbarObject> toolbar;
    VARIANT inner;
    const HRESULT hr = Delegate(child, toolbar, inner);
    // The area is its own child 0; QueryInterface adds the reference the caller will release.
    if (hr == S_FALSE) return QueryInterface(IID_IDispatch, reinterpret_cast<void**>(object));
    if (FAILED(hr)) return hr;
    return toolbar->get_accChild(inner, object);
}

// Each property of a child is its toolbar object's; the area's own are given here.
#define KESTREL_DELEGATE(call) \
    ComPtr<ToolbarObject> toolbar; \
    VARIANT inner; \
    const HRESULT hr = Delegate(child, toolbar, inner); \
    if (FAILED(hr)) return hr; \
    if (hr == S_OK) return toolbar->call;

HRESULT DockAreaObject::get_accName(VARIANT child, BSTR* name) {
    if (!name) return E_POINTER;
    *name = nullptr;
    // Returns from the method unless the child is the area itself. Delegate reports that only
    // after Live() succeeded, which is why the line below can use area_ directly.
    KESTREL_DELEGATE(get_accName(inner, name))
    return ReturnText(AreaName(area_->Align), name);
}

HRESULT DockAreaObject::get_accValue(VARIANT child, BSTR* value) {
    if (!value) return E_POINTER;
    *value = nullptr;
    KESTREL_DELEGATE(get_accValue(inner, value))
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT DockAreaObject::get_accDescription(VARIANT child, BSTR* description) {
    if (!description) return E_POINTER;
    *description = nullptr;
    KESTREL_DELEGATE(get_accDescription(inner, description))
    return S_FALSE;
}

HRESULT DockAreaObject::get_accRole(VARIANT child, VARIANT* role) {
    if (!role) return E_POINTER;
    // Done before the child is resolved, so the caller gets an empty VARIANT on the error paths
    // too.
    VariantInit(role);
    KESTREL_DELEGATE(get_accRole(inner, role))
    SetInt(role, ROLE_SYSTEM_GROUPING);
    return S_OK;
}

HRESULT DockAreaObject::get_accState(VARIANT child, VARIANT* state) {
    if (!state) return E_POINTER;
    VariantInit(state);
    KESTREL_DELEGATE(get_accState(inner, state))
    SetInt(state, area_->Visible() ? 0 : STATE_SYSTEM_INVISIBLE);
    return S_OK;
}

HRESULT DockAreaObject::get_accHelp(VARIANT child, BSTR* help) {
    if (!help) return E_POINTER;
    *help = nullptr;
    KESTREL_DELEGATE(get_accHelp(inner, help))
    return S_FALSE;
}

HRESULT DockAreaObject::get_accHelpTopic(BSTR* file, VARIANT child, long* topic) {
    // Either pointer may be null here; both are handed on to the toolbar's object as they came.
    if (file) *file = nullptr;
    if (topic) *topic = 0;
    KESTREL_DELEGATE(get_accHelpTopic(file, inner, topic))
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT DockAreaObject::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) {
    if (!shortcut) return E_POINTER;
    *shortcut = nullptr;
    KESTREL_DELEGATE(get_accKeyboardShortcut(inner, shortcut))
    return S_FALSE;
}

HRESULT DockAreaObject::get_accDefaultAction(VARIANT child, BSTR* action) {
    if (!action) return E_POINTER;
    *action = nullptr;
    KESTREL_DELEGATE(get_accDefaultAction(inner, action))
    return S_FALSE;
}

HRESULT DockAreaObject::accSelect(long flags, VARIANT child) {
    KESTREL_DELEGATE(accSelect(flags, inner))
    return E_INVALIDARG;
}

HRESULT DockAreaObject::accLocation(long* left, long* top, long* width, long* height, VARIANT child) {
    if (!left || !top || !width || !height) return E_POINTER;
    *left = *top = *width = *height = 0;
    // On failure the caller keeps the zeros set above. For the area itself the rectangle is in
    // screen coordinates, as GetWindowRect gives it.
    KESTREL_DELEGATE(accLocation(left, top, width, height, inner))
    RECT r;
    GetWindowRect(area_->Handle(), &r);
    *left = r.left;
    *top = r.top;
    *width = r.right - r.left;
    *height = r.bottom - r.top;
    return S_OK;
}

HRESULT DockAreaObject::accDoDefaultAction(VARIANT child) {
    KESTREL_DELEGATE(accDoDefaultAction(inner))
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT DockAreaObject::put_accName(VARIANT child, BSTR) {
    ComPtr<ToolbarObject> toolbar;
    VARIANT inner;
    const HRESULT hr = Delegate(child, toolbar, inner);
    // Delegate is called only to check the id: a bad child or a vanished area gives its own error,
    // and a valid child is told that names cannot be set.
    return FAILED(hr) ? hr : DISP_E_MEMBERNOTFOUND;
}

HRESULT DockAreaObject::put_accValue(VARIANT child, BSTR) {
    ComPtr<ToolbarObject> toolbar;
    VARIANT inner;
    const HRESULT hr = Delegate(child, toolbar, inner);
    return FAILED(hr) ? hr : DISP_E_MEMBERNOTFOUND;
}

#undef KESTREL_DELEGATE

HRESULT DockAreaObject::get_accFocus(VARIANT* child) {
    if (!child) return E_POINTER;
    VariantInit(child);
    TToolbarDockArea* area = Live();
    if (!area) return CO_E_OBJNOTCONNECTED;
    // The area's window holds the keyboard focus for its toolbars; HotToolbar then tells which of
    // them is meant.
    if (GetFocus() != area->Handle()) return S_FALSE;
    for (size_t k = 0; k < area->DockedToolbars.size(); ++k) {
        if (area->DockedToolbars[k] != area->HotToolbar) continue;
        TfrmTB* window = WindowOf(*area->DockedToolbars[k]);
        if (!window) break;
        VARIANT focus;
        ComPtr<ToolbarObject> toolbar = ToolbarObject::Create(*window);
        // The toolbar answers with its own command id, which is combined with its position: the
        // second toolbar (k = 1) with command 3 gives CommandChildId(2, 3). With any other answer
        // the focus falls back to the area.
        if (toolbar->get_accFocus(&focus) == S_OK && focus.vt == VT_I4) {
            SetInt(child, CommandChildId(static_cast<long>(k + 1), focus.lVal));
            return S_OK;
        }
        break;
    }
    SetInt(child, CHILDID_SELF);
    return S_OK;
}

HRESULT DockAreaObject::get_accSelection(VARIANT* children) {
    if (!children) return E_POINTER;
    VariantInit(children);
    // Toolbars are not selectable here, so a living area reports an empty selection.
    return Live() ? S_FALSE : CO_E_OBJNOTCONNECTED;
}

// Moves among the commands of one toolbar or among the toolbars, depending on the size of the
// start id; it does not step from a toolbar's last command into the next toolbar.
HRESULT DockAreaObject::accNavigate(long direction, VARIANT start, VARIANT* end) {
    if (!end) return E_POINTER;
    VariantInit(end);
    TToolbarDockArea* area = Live();
    if (!area) return CO_E_OBJNOTCONNECTED;
    const long id = ChildIdOf(start);
    const long count = static_cast<long>(area->DockedToolbars.size());
    if (id >= kCommandIdStep) {
        // Between the commands of one toolbar.
        ComPtr<ToolbarObject> toolbar;
        VARIANT inner;
        const HRESULT hr = Delegate(start, toolbar, inner);
        if (hr != S_OK) return FAILED(hr) ? hr : E_INVALIDARG;
        const HRESULT moved = toolbar->accNavigate(direction, inner, end);
        // The toolbar counts its commands from its own start, so the result is turned back into an
        // id of this area.
        if (moved == S_OK && end->vt == VT_I4) end->lVal = CommandChildId(id / kCommandIdStep, end->lVal);
        return moved;
    }
    // Also refuses the -1 that ChildIdOf gives for a VARIANT naming no child.
    if (id < 0 || id > count) return E_INVALIDARG;
    long to = 0;
    switch (direction) {
        case NAVDIR_FIRSTCHILD:
        case NAVDIR_LASTCHILD:
            if (id != CHILDID_SELF) return E_INVALIDARG;
            to = direction == NAVDIR_FIRSTCHILD ? 1 : count;
            break;
        // Next, right and down are the same step in the list, whichever side the area is docked
        // on.
        case NAVDIR_NEXT:
        case NAVDIR_RIGHT:
        case NAVDIR_DOWN:
            if (id == CHILDID_SELF) return S_FALSE;
            to = id + 1;
            break;
        case NAVDIR_PREVIOUS:
        case NAVDIR_LEFT:
        case NAVDIR_UP:
            if (id == CHILDID_SELF) return S_FALSE;
            to = id - 1;
            break;
        default:
            return E_INVALIDARG;
    }
    // Covers both ends and the empty area: after toolbar 3 of 3 comes 4, and the first child of an
    // empty area would be 1 of 0; both give S_FALSE.
    if (to < 1 || to > count) return S_FALSE;
    SetInt(end, to);
    return S_OK;
}

HRESULT DockAreaObject::accHitTest(long x, long y, VARIANT* child) {
    if (!child) return E_POINTER;
    VariantInit(child);
    TToolbarDockArea* area = Live();
    if (!area) return CO_E_OBJNOTCONNECTED;
    RECT r;
    GetWindowRect(area->Handle(), &r);
    // The right and bottom edges lie outside the rectangle, so a point on a shared edge belongs to
    // one neighbour only.
    if (x < r.left || x >= r.right || y < r.top || y >= r.bottom) return S_FALSE;
    POINT p{x, y};
    // The client's point is in screen coordinates, while DockRect is compared in the area's client
    // coordinates.
    ScreenToClient(area->Handle(), &p);
    for (size_t k = 0; k < area->DockedToolbars.size(); ++k) {
        const Rect& d = area->DockedToolbars[k]->DockRect;
        if (p.x < d.left || p.x >= d.right || p.y < d.top || p.y >= d.bottom) continue;
        TfrmTB* window = WindowOf(*area->DockedToolbars[k]);
        // Without a window there is no object to return, so the hit goes to the area itself.
        if (!window) break;
        // The toolbar's object, from which the client goes on to the command.
        ComPtr<ToolbarObject> toolbar = ToolbarObject::Create(*window);
        IDispatch* object = nullptr;
        // Adds a reference that passes to the caller through pdispVal; the one held by `toolbar`
        // is released on return.
        const HRESULT hr = toolbar->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&object));
        if (FAILED(hr)) return hr;
        child->vt = VT_DISPATCH;
        child->pdispVal = object;
        return S_OK;
    }
    // The point is inside the area but on none of its toolbars' objects.
    SetInt(child, CHILDID_SELF);
    return S_OK;
}

}  // namespace kestrel::access
