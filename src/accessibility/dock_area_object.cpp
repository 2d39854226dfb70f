/*
 * Answers accessibility questions about a dock area from the live TToolbarDockArea. Find splits a
 * child id into a docked toolbar and a child on it and hands both to a ToolbarObject made for that
 * call; Focus goes the other way and joins the two into one id. HitTest returns the toolbar's
 * object itself, so the client continues its search there. All of this reads through area_, a
 * plain pointer that may be used only while Connected holds.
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

DockAreaObject::DockAreaObject(TToolbarDockArea& area) : AccessibleBase(area.Life()), area_(&area) {}

// The base check comes first because area_ may be dereferenced only while the area is alive.
bool DockAreaObject::Connected() const { return AccessibleBase::Connected() && area_->HandleAllocated(); }

// The area itself, or a docked toolbar (ids 1..n) or one of its commands (CommandChildId), for
// which the toolbar's object answers.
HRESULT DockAreaObject::Find(long id, Child& child) const {
    child.Id = id;
    if (id == CHILDID_SELF) return S_OK;
    if (id < 1) return E_INVALIDARG;
    // An id below 0x10000 is a toolbar's position; a larger one has the position in its high part.
    // So 2 is the second toolbar and 0x20003 is child 3 of that toolbar.
    const long toolbar = id < kCommandIdStep ? id : id / kCommandIdStep;
    if (toolbar > ChildCount()) return E_INVALIDARG;
    TfrmTB* window = WindowOf(*area_->DockedToolbars[static_cast<size_t>(toolbar - 1)]);
    if (!window) return E_INVALIDARG;
    // ComPtr does not convert between types, so the one reference is detached and adopted again;
    // the count stays as it was.
    child.Owner = ComPtr<IAccessible>::Adopt(ToolbarObject::Create(*window).Detach());
    child.OwnerId = id < kCommandIdStep ? CHILDID_SELF : id % kCommandIdStep;
    // Adding a child id of the toolbar to this offset gives the id on the area: 0x20000 + 3 for
    // the example above.
    child.OwnerOffset = CommandChildId(toolbar, 0);
    return S_OK;
}

long DockAreaObject::ChildCount() const { return static_cast<long>(area_->DockedToolbars.size()); }

HRESULT DockAreaObject::Parent(IDispatch** parent) const {
    return access::AccessibleObjectFromWindow(area_->Handle(), static_cast<DWORD>(OBJID_WINDOW), IID_IDispatch,
                                              reinterpret_cast<void**>(parent));
}

std::string DockAreaObject::Name(long) const { return AreaName(area_->Align); }

long DockAreaObject::Role(long) const { return ROLE_SYSTEM_GROUPING; }

long DockAreaObject::State(long) const { return area_->Visible() ? 0 : STATE_SYSTEM_INVISIBLE; }

bool DockAreaObject::Location(long, RECT& screen) const {
    GetWindowRect(area_->Handle(), &screen);
    return true;
}

// The area's window holds the keyboard focus for all its toolbars, so HotToolbar decides which one
// is asked. If that toolbar names no focused child, the area itself is the answer.
HRESULT DockAreaObject::Focus(VARIANT* child) const {
    TToolbarDockArea& area = *area_;
    if (GetFocus() != area.Handle()) return S_FALSE;
    for (size_t k = 0; k < area.DockedToolbars.size(); ++k) {
        if (area.DockedToolbars[k] != area.HotToolbar) continue;
        TfrmTB* window = WindowOf(*area.DockedToolbars[k]);
        if (!window) break;
        VARIANT focus;
        ComPtr<ToolbarObject> toolbar = ToolbarObject::Create(*window);
        if (toolbar->get_accFocus(&focus) == S_OK && focus.vt == VT_I4) {
            SetInt(child, CommandChildId(static_cast<long>(k + 1), focus.lVal));
            return S_OK;
        }
        break;
    }
    SetInt(child, CHILDID_SELF);
    return S_OK;
}

HRESULT DockAreaObject::HitTest(POINT screen, VARIANT* child) const {
    TToolbarDockArea& area = *area_;
    RECT r;
    GetWindowRect(area.Handle(), &r);
    if (!PtInRect(&r, screen)) return S_FALSE;
    POINT p = screen;
    ScreenToClient(area.Handle(), &p);
    for (size_t k = 0; k < area.DockedToolbars.size(); ++k) {
        const Rect& d = area.DockedToolbars[k]->DockRect;
        // DockRect is in the area's client coordinates, with right and bottom just outside it.
        if (p.x < d.left || p.x >= d.right || p.y < d.top || p.y >= d.bottom) continue;
        TfrmTB* window = WindowOf(*area.DockedToolbars[k]);
        if (!window) break;
        // The toolbar's object, from which the client goes on to the command.
        ComPtr<ToolbarObject> toolbar = ToolbarObject::Create(*window);
        IDispatch* object = nullptr;
        // This reference leaves with the VARIANT, while the local ComPtr gives up its own on
        // return.
        const HRESULT hr = toolbar->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&object));
        if (FAILED(hr)) return hr;
        child->vt = VT_DISPATCH;
        child->pdispVal = object;
        return S_OK;
    }
    SetInt(child, CHILDID_SELF);
    return S_OK;
}

}  // namespace kestrel::access
