// The accessible object of one toolbar: a menu bar, a menu or a tool bar with one simple child
// element per command cell and separator (child ids 1..n in layout order). It refers to the
// toolbar window without owning it; once the window is gone (or going) it is disconnected.
#pragma once

#include <string>

#include "accessibility/accessible_base.h"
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

    // What it says about the toolbar and its commands.
    bool Connected() const override;
    long ChildCount() const override;
    HRESULT Parent(IDispatch** parent) const override;
    std::string Name(long id) const override;
    std::optional<std::string> Value(long id) const override;
    std::string Description(long id) const override;
    std::string Help(long id) const override;
    std::string KeyboardShortcut(long id) const override;
    std::string DefaultAction(long id) const override;
    long Role(long id) const override;
    long State(long id) const override;
    bool Location(long id, RECT& screen) const override;
    HRESULT Focus(VARIANT* child) const override;
    HRESULT Selection(VARIANT* child) const override;
    HRESULT HitTest(POINT screen, VARIANT* child) const override;
    HRESULT Select(long id, long flags) override;
    HRESULT DoDefaultAction(long id) override;

    // What an id that Find accepted names on the connected toolbar.
    Target At(long id) const;
    // The dock area of a docked toolbar, or none.
    static TToolbarDockArea* AreaOf(const tbToolbar& toolbar);
    // The window the toolbar is drawn in (its dock area's when docked); none without a handle.
    static HWND HostOf(const tbToolbar& toolbar, TfrmTB& window);
    // A child's rectangle in the host window's client coordinates.
    static bool ChildRect(const Target& target, Rect& rect);
    // A child's rectangle (toolbar coordinates) in the host window, cut to the toolbar's own
    // rectangle there: the repaint geometry reaches a pixel or a row gap past the drawn cells.
    static Rect HostCell(const tbToolbar& toolbar, TfrmTB& window, const Rect& cell);
    static bool HasFocus(const Target& target);
    // Clicks the child through the window's own mouse handling, as the keyboard does.
    static void Click(const Target& target);
    // Makes the child hot through the window's mouse handling and gives the host the keys.
    static void MakeHot(const Target& target);

    TfrmTB* window_;  // not owned; valid while connected
};

}  // namespace kestrel::access
