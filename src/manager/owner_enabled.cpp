// While a modal dialog or message box disables the owner window, the manager's toolbar windows
// take no input either: they are windows of their own, which the dialog does not disable.
#include <windows.h>

#include "manager/toolbar_manager.h"
#include "toolbar/drop_down_window.h"
#include "toolbar/toolbar_window.h"

namespace kestrel {
namespace {

// Disables `window` when it is made and enabled, remembering it in `disabled`.
void DisableInto(platform::Control* window, std::vector<HWND>& disabled) {
    if (!window || !window->HandleAllocated()) return;
    const HWND handle = window->Handle();
    if (!IsWindowEnabled(handle)) return;
    EnableWindow(handle, FALSE);
    disabled.push_back(handle);
}

void DisableToolbarsInto(const tbToolbars& toolbars, std::vector<HWND>& disabled) {
    for (const auto& t : toolbars.Items) DisableInto(dynamic_cast<TfrmTB*>(t->Window), disabled);
}

}  // namespace

void TToolbarManager::FollowOwnerEnabled(bool enabled) {
    if (enabled) {
        // Only what was disabled here: a window disabled for a reason of its own stays so.
        for (HWND window : disabledWithOwner_)
            if (IsWindow(window)) EnableWindow(window, TRUE);
        disabledWithOwner_.clear();
        return;
    }
    DisableToolbarsInto(Toolbars, disabledWithOwner_);
    // The right-click menu and the drop-down list, should one be open.
    if (TToolbarManager* context = ContextManager()) DisableToolbarsInto(context->Toolbars, disabledWithOwner_);
    DisableInto(DropDownWindow(), disabledWithOwner_);
}

}  // namespace kestrel
