// The accessible object of a dock area: its children are the docked toolbars' objects (child
// ids 1..n in the area's order). The commands of the k-th toolbar can also be named directly on
// the area, as CommandChildId(k, c), which is how win events about docked commands name them.
// Once the area is gone every call fails with CO_E_OBJNOTCONNECTED.
#pragma once

#include <memory>

#include "accessibility/accessible_base.h"
#include "accessibility/com_ptr.h"

namespace kestrel {
class TToolbarDockArea;
}  // namespace kestrel

namespace kestrel::access {

class ToolbarObject;

class DockAreaObject final : public AccessibleBase {
public:
    static ComPtr<DockAreaObject> Create(TToolbarDockArea& area);

    // The id on the area of child `command` (1-based) of the toolbar that is child `toolbar`.
    static long CommandChildId(long toolbar, long command) { return toolbar * kCommandIdStep + command; }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override;
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override;
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override;
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override;
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override;
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override;

private:
    static constexpr long kCommandIdStep = 0x10000;

    explicit DockAreaObject(TToolbarDockArea& area);

    TToolbarDockArea* Live() const;
    // For a child id other than the area itself: the toolbar's object and the id to ask it with
    // (CHILDID_SELF for the toolbar, else one of its commands). S_FALSE for the area itself,
    // CO_E_OBJNOTCONNECTED when the area is gone, E_INVALIDARG for an id that names nothing.
    HRESULT Delegate(const VARIANT& child, ComPtr<ToolbarObject>& object, VARIANT& inner) const;

    TToolbarDockArea* area_;  // not owned; valid while life_ holds
    std::weak_ptr<const bool> life_;
};

}  // namespace kestrel::access
