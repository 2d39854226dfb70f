// Toolbar windows made for hidden toolbars while a DeferredLayouts lives are laid out when they
// are first made, docked or dropped (TfrmTB::EnsureLaidOut) instead of at once. The manager
// makes a window object for every toolbar of the arrangement at start, most of which stay
// hidden: until then each costs its record and that object only.
#pragma once

namespace kestrel {

class DeferredLayouts {
public:
    DeferredLayouts();
    ~DeferredLayouts();
    DeferredLayouts(const DeferredLayouts&) = delete;
    DeferredLayouts& operator=(const DeferredLayouts&) = delete;

    static bool Active();
};

}  // namespace kestrel
