// The accessible object of one toolbar: a menu bar, a menu or a tool bar with one simple child
// element per command cell and separator (child ids 1..n in layout order). It refers to the
// toolbar window without owning it; once the window is gone every call fails with
// CO_E_OBJNOTCONNECTED.
#pragma once

#include <memory>
#include <vector>

#include "accessibility/accessible_base.h"
#include "accessibility/com_ptr.h"
#include "accessibility/toolbar_children.h"
#include "model/geometry.h"

namespace kestrel {
class TfrmTB;
class TToolbarDockArea;
}  // namespace kestrel

namespace kestrel::access {

class ToolbarObject final : public AccessibleBase {
public:
    static ComPtr<ToolbarObject> Create(TfrmTB& window);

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
    // What a child id names on the live toolbar.
    struct Target {
        tbToolbar* Toolbar = nullptr;
        TfrmTB* Window = nullptr;
        const tbCommand* Command = nullptr;  // none for the toolbar itself and separators
        long Id = CHILDID_SELF;
        size_t Index = 0;  // position among the children when Id is a child
        bool Separator = false;
    };

    explicit ToolbarObject(TfrmTB& window);

    // The live window, or none once it is gone (or going).
    TfrmTB* Live() const;
    // S_OK with `target` filled; CO_E_OBJNOTCONNECTED when the window is gone, E_INVALIDARG for
    // an id that names no child.
    HRESULT Resolve(const VARIANT& child, Target& target) const;
    // The dock area of a docked toolbar, or none.
    static TToolbarDockArea* AreaOf(const tbToolbar& toolbar);
    // The window the toolbar is drawn in (its dock area's when docked); none without a handle.
    static HWND HostOf(const tbToolbar& toolbar, TfrmTB& window);
    // A child's rectangle in the host window's client coordinates.
    static bool ChildRect(const Target& target, Rect& rect);
    // A child's rectangle (toolbar coordinates) in the host window, cut to the toolbar's own
    // rectangle there: the repaint geometry reaches a pixel or a row gap past the drawn cells.
    static Rect HostCell(const tbToolbar& toolbar, TfrmTB& window, const Rect& cell);
    bool HasFocus(const Target& target) const;
    // Clicks the child through the window's own mouse handling, as the keyboard does.
    static void Click(const Target& target);
    // Makes the child hot through the window's mouse handling and gives the host the keys.
    static void MakeHot(const Target& target);

    TfrmTB* window_;  // not owned; valid while life_ holds
    std::weak_ptr<const bool> life_;
};

}  // namespace kestrel::access
