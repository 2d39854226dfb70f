// The popup chain of toolbar windows: a menu and the cascades it opens, the focus they take and
// give back, and what a window does as it is shown and hidden.
#include "toolbar/toolbar_window.h"

#include "platform/application.h"
#include "toolbar/edit_field.h"
#include "toolbar/toolbar_holder.h"
#include "toolbar/toolbar_site.h"

namespace kestrel {
namespace {

// Shown on the screen, itself and every window it lies in. A form's own visibility flag can be on
// while its window was never shown; giving such a window the focus would activate it.
bool Showing(platform::Control& control) {
    return control.HandleAllocated() && ::IsWindowVisible(control.Handle());
}

}  // namespace

bool TfrmTB::ReturnFocus(bool evenForMainMenu, std::optional<HWND> knownFocus) {
    if (destroying_ || !site_ || toolbar_->EditCommand || (toolbar_->MainMenu && !evenForMainMenu)) return false;
    if (toolbar_->CaptionStyle == 0 || toolbar_->CaptionStyle == 1) return false;
    if (toolbar_->Menu && !toolbar_->Docked) return false;
    if (DropDownVisible()) return false;
    platform::Form& host = site_->HostForm();
    // Focus moves only when it is not already where it belongs: hovering causes no focus traffic.
    HWND focus = knownFocus ? *knownFocus : GetFocus();
    bool moved = false;
    if (Showing(host) && (!focus || (focus != host.Handle() && !IsChild(host.Handle(), focus)))) {
        host.SetFocus();
        focus = GetFocus();
        moved = true;
    }
    platform::Control* main = site_->FocusControl();
    if (main && Showing(*main) && focus != main->Handle()) {
        main->SetFocus();
        moved = true;
    }
    return moved;
}

void TfrmTB::CloseSubPopup() {
    if (!SubPopup) return;
    TfrmTB* sub = SubPopup;
    // The keys stay in the chain: moving along a bar or up a cascade keeps the menus in charge.
    if (sub->ChainHasKeys() && platform::Application::ThreadInForeground()) {
        auto* area = toolbar_->Docked ? HolderOf(*toolbar_) : nullptr;
        if (area)
            area->SetFocus();
        else
            SetFocus();
    }
    sub->ParentPopup = nullptr;
    SubPopup = nullptr;
    sub->Hide();
}

bool TfrmTB::ChainHasKeys() const {
    const HWND focus = GetFocus();
    if (!focus) return false;
    for (const TfrmTB* w = this; w; w = w->SubPopup)
        if (w->HandleAllocated() && (focus == w->handle_ || IsChild(w->handle_, focus))) return true;
    return false;
}

void TfrmTB::GiveKeysBack() {
    // Moving the focus would make a program that was switched away from the active one again.
    if (!platform::Application::ThreadInForeground()) return;
    const HWND before = KeysCameFrom;
    KeysCameFrom = nullptr;
    if (before && before != handle_ && IsWindow(before) && ::IsWindowVisible(before) && IsWindowEnabled(before)) {
        ::SetFocus(before);
        return;
    }
    // A right-click menu's manager is owned by the toolbar window it was opened on: the keys go
    // to that window's host.
    ToolbarSite* site = site_;
    if (site)
        if (auto* opener = dynamic_cast<TfrmTB*>(&site->HostForm()); opener && opener->Site()) site = opener->Site();
    if (!site) return;
    platform::Form& host = site->HostForm();
    if (Showing(host)) host.SetFocus();
    platform::Control* main = site->FocusControl();
    if (main && Showing(*main)) main->SetFocus();
}

void TfrmTB::FormShow() {
    toolbar_->PosTracking = true;
    HiddenWhileInactive = false;
    SubPopup = nullptr;
    SubPopupOpen = false;
}

void TfrmTB::FormHide() {
    if (TfrmTB* parent = ParentPopup) {
        parent->SubPopupOpen = false;
        parent->SubPopup = nullptr;
        tbToolbar& pt = *parent->Toolbar();
        pt.HotCommand = nullptr;
        if (pt.CaptionStyle == 0 || pt.CaptionStyle == 1) {
            parent->Hide();
        } else if (pt.Docked) {
            if (auto* area = HolderOf(pt)) {
                area->PressedToolbar = nullptr;
                area->SetTipArea(Rect{-1, -1, -1, -1}, "");
                area->Repaint();
            }
        } else {
            parent->SetTipArea(RECT{-1, -1, -1, -1}, "");
            parent->Repaint();
        }
    }
    if (TfrmTB* sub = SubPopup) {
        sub->ParentPopup = nullptr;
        SubPopup = nullptr;
        sub->Hide();
    }
    SubPopupOpen = false;
    if (DropDownVisible()) CloseDropDown();
    // A window that had the keys gives them back as it goes.
    if (HandleAllocated() && (GetActiveWindow() == handle_ || GetFocus() == handle_)) GiveKeysBack();
    KeysCameFrom = nullptr;
    KeyboardCues = false;
    // A hidden window holds no capture.
    ReleaseMouse();
    toolbar_->Captured = false;
}

}  // namespace kestrel
