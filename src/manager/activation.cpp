// The manager as the program is switched away from and back to: floating toolbars hidden and
// shown again, menus closed, and the keys given back where they were.
#include "manager/toolbar_manager.h"

#include "dock/dock_area.h"
#include "toolbar/drop_down_window.h"
#include "toolbar/toolbar_window.h"

namespace kestrel {

void TToolbarManager::CloseMenus() {
    auto close = [](const tbToolbars& toolbars) {
        for (const auto& t : toolbars.Items) {
            TfrmTB* window = WindowOf(*t);
            if (!window || window->ParentPopup) continue;
            if ((t->CaptionStyle == 0 || t->CaptionStyle == 1) && window->Visible()) {
                window->Hide();  // with its sub-menus
                continue;
            }
            if (window->SubPopup) window->CloseSubPopup();
            window->SubPopupOpen = false;
            if (t->HotCommand) window->ClearHot();
        }
    };
    close(Toolbars);
    if (TToolbarManager* context = ContextManager()) close(context->Toolbars);
}

void TToolbarManager::KeysBackOnActivation() {
    // Only on the program's return: activations inside it (a menu handing the keys back) are
    // left to their own focus moves.
    if (!keysToRestore_ || !AppActive) return;
    keysToRestore_ = false;
    const HWND focus = GetFocus();
    platform::Control* control = platform::Control::FromHandle(focus);
    // Only where the system left the keys on the host itself, or menu mode left them on a bar.
    const bool hostOrBar =
        !focus || focus == OwnerHandle || dynamic_cast<TfrmTB*>(control) || dynamic_cast<TToolbarDockArea*>(control);
    if (!hostOrBar) return;
    const HWND before = keysBeforeDeactivation_;
    keysBeforeDeactivation_ = nullptr;
    if (before && IsWindow(before) && IsChild(OwnerHandle, before) && IsWindowVisible(before) && IsWindowEnabled(before)) {
        SetFocus(before);
        return;
    }
    if (MainFocusControl && MainFocusControl->HandleAllocated() && IsWindowVisible(MainFocusControl->Handle()))
        MainFocusControl->SetFocus();
}

void TToolbarManager::Activate(void* sender) {
    AppActive = true;
    if (OwnerHandle) {
        SendMessageW(OwnerHandle, WM_NCACTIVATE, 0, 0);
        SendMessageW(OwnerHandle, WM_NCPAINT, 0, 0);
    }
    for (const auto& t : Toolbars.Items) {
        // Showing a window can take the activation away again: the rest wait for the next return.
        if (!AppActive) break;
        auto* window = dynamic_cast<TfrmTB*>(t->Window);
        if (window && !t->Docked && t->Visible) window->Show();
    }
    if (savedOnActivate_) savedOnActivate_(sender);
}

void TToolbarManager::DeActivate(void* sender) {
    AppActive = false;
    // Where the keys were in the host, for its return; not a dock area's keyboard menu mode.
    const HWND focus = GetFocus();
    keysBeforeDeactivation_ =
        focus && IsChild(OwnerHandle, focus) && !dynamic_cast<TToolbarDockArea*>(platform::Control::FromHandle(focus))
            ? focus
            : nullptr;
    keysToRestore_ = true;
    if (OwnerHandle) {
        SendMessageW(OwnerHandle, WM_NCACTIVATE, 0, 0);
        SendMessageW(OwnerHandle, WM_NCPAINT, 0, 0);
    }
    // The menus close and nothing stays hot, as native menu mode ends when the program loses
    // the activation: whatever the keys were doing, the program comes back as it was before.
    CloseMenus();
    for (const auto& t : Toolbars.Items) {
        auto* window = dynamic_cast<TfrmTB*>(t->Window);
        // A toolbar without a window yet (a message box while the arrangement is read) keeps its
        // state, and so does one hidden by an earlier deactivation that has not been undone.
        if (!window || window->HiddenWhileInactive) continue;
        if (window->Visible() && t->CaptionStyle == 2) {
            t->Visible = true;
            window->HiddenWhileInactive = true;
            window->Hide();
        } else {
            t->Visible = false;
        }
    }
    ownerForm_->DispatchOwn(WM_NCACTIVATE, 0, 0);
    if (TfrmDD* list = DropDownWindow(); list && list->Visible()) list->Hide();
    try {
        if (savedOnDeactivate_) savedOnDeactivate_(sender);
    } catch (...) {
    }
}

}  // namespace kestrel
