// The accessible object of a dock area: its children are the docked toolbars' objects (child
// ids 1..n in the area's order). The commands of the k-th toolbar can also be named directly on
// the area, as CommandChildId(k, c), which is how win events about docked commands name them.
// Once the area is gone it is disconnected.
#pragma once

#include <string>

#include "accessibility/accessible_base.h"

namespace kestrel {
class TToolbarDockArea;
}  // namespace kestrel

namespace kestrel::access {

class DockAreaObject final : public AccessibleBase {
public:
    static ComPtr<DockAreaObject> Create(TToolbarDockArea& area);

    // The id on the area of child `command` (1-based) of the toolbar that is child `toolbar`.
    static long CommandChildId(long toolbar, long command) { return toolbar * kCommandIdStep + command; }

private:
    static constexpr long kCommandIdStep = 0x10000;

    explicit DockAreaObject(TToolbarDockArea& area);

    // What it says about the area; the docked toolbars' objects answer for their ids.
    bool Connected() const override;
    HRESULT Find(long id, Child& child) const override;
    long ChildCount() const override;
    HRESULT Parent(IDispatch** parent) const override;
    std::string Name(long id) const override;
    long Role(long id) const override;
    long State(long id) const override;
    bool Location(long id, RECT& screen) const override;
    HRESULT Focus(VARIANT* child) const override;
    HRESULT HitTest(POINT screen, VARIANT* child) const override;

    TToolbarDockArea* area_;  // not owned; valid while connected
};

}  // namespace kestrel::access
