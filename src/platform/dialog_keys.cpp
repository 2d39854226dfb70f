// The keyboard of a form used as a dialog (Form::DialogKeys). The system's IsDialogMessage does
// what it does for a dialog box: Tab and Shift+Tab through the controls that are tab stops (into
// the pages, which are control parents), the arrow keys through a group, a control's mnemonic
// (Alt+letter, or the letter alone where the focused control takes no characters) pressing its
// button or focusing the control after its label. In front of it, as a property sheet does:
// Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PageDown and Ctrl+PageUp turn the pages of the form's page
// control and Alt+the mnemonic of a tab opens its page; Enter and Escape press the focused or
// default button and the cancel button (Form::DialogKey) unless the focused control takes them.
#include "platform/form.h"
#include "platform/page_control.h"

namespace kestrel::platform {
namespace {

bool Held(int key) { return GetKeyState(key) < 0; }

// The first page control of the form that is shown, or none.
PageControl* ShownPageControl(Form& form) {
    PageControl* found = nullptr;
    ForEachComponent(form, [&](Component& c) {
        auto* pages = dynamic_cast<PageControl*>(&c);
        if (!found && pages && pages->HandleAllocated() && IsWindowVisible(pages->Handle())) found = pages;
    });
    return found;
}

// What the window asks to handle itself of `msg` (its answer to WM_GETDLGCODE).
LRESULT WantedBy(HWND window, MSG& msg) {
    return window ? SendMessageW(window, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&msg)) : 0;
}

// Focuses a control as a dialog does: an edit field gets its whole text selected.
void FocusControl(HWND control) {
    if (!control) return;
    SetFocus(control);
    if (SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessageW(control, EM_SETSEL, 0, -1);
}

// After the page changed: the tab strip keeps the focus it had, anything else goes to the first
// control of the new page (the tab strip when the page has none).
void FocusPage(PageControl& pages, HWND focusBefore) {
    HWND tabs = pages.TabsHandle();
    if (focusBefore && focusBefore == tabs) return;
    HWND page = pages.Page(pages.ActivePageIndex()).Handle();
    HWND first = GetNextDlgTabItem(page, nullptr, FALSE);
    FocusControl(first && IsChild(page, first) ? first : tabs);
}

}  // namespace

bool Form::DialogMessage(MSG& msg) {
    if (!handle_ || (msg.hwnd != handle_ && !IsChild(handle_, msg.hwnd))) return false;
    switch (msg.message) {
        case WM_KEYDOWN:
            if (Held(VK_CONTROL) && !Held(VK_MENU) && TurnPage(msg.wParam)) return true;
            if ((msg.wParam == VK_RETURN || msg.wParam == VK_ESCAPE) &&
                !(WantedBy(GetFocus(), msg) & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) && DialogKey(msg.wParam))
                return true;
            break;
        case WM_SYSCHAR:
            if (PageMnemonic(msg.wParam)) return true;
            break;
    }
    return IsDialogMessageW(handle_, &msg) != FALSE;
}

bool Form::TurnPage(WPARAM key) {
    const bool shift = Held(VK_SHIFT);
    bool previous = false;
    if (key == VK_TAB) previous = shift;
    else if (key == VK_NEXT && !shift) previous = false;
    else if (key == VK_PRIOR && !shift) previous = true;
    else return false;
    PageControl* pages = ShownPageControl(*this);
    if (!pages) return false;
    const HWND focus = GetFocus();
    if (pages->TurnPage(previous)) FocusPage(*pages, focus);
    return true;
}

bool Form::PageMnemonic(WPARAM character) {
    PageControl* pages = ShownPageControl(*this);
    if (!pages || !pages->ChooseByAccelerator(character)) return false;
    FocusPage(*pages, nullptr);
    return true;
}

void Form::FocusNextControl(HWND control, bool previous) {
    // The control itself when given, else the next (or previous) tab stop from the focus.
    if (control) {
        FocusControl(control);
        return;
    }
    HWND focus = GetFocus();
    if (focus && !IsChild(handle_, focus)) focus = nullptr;
    FocusControl(GetNextDlgTabItem(handle_, focus, previous ? TRUE : FALSE));
}

void Form::RestoreDialogFocus() {
    HWND target = lastFocus_;
    if (!target || !IsWindow(target) || !IsChild(handle_, target) || !IsWindowVisible(target) ||
        !IsWindowEnabled(target))
        target = GetNextDlgTabItem(handle_, nullptr, FALSE);
    if (target && IsChild(handle_, target)) ::SetFocus(target);
}

}  // namespace kestrel::platform
