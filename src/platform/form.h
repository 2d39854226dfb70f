// Forms: top-level windows. A form creates its parts in its constructor, then FinishCreate reads
// the parts' stored data, calls every part's Loaded in creation order and raises OnCreate.
#pragma once

#include <functional>

#include "platform/application.h"
#include "platform/control.h"
#include "platform/message_box.h"

namespace kestrel::platform {

enum class BorderStyle { Sizeable, None, Dialog };

class Form : public Control {
public:
    explicit Form(Component* owner);
    ~Form() override;

    // Options that take effect when the window is created.
    BorderStyle Border = BorderStyle::Sizeable;
    bool StayOnTop = false;
    bool ToolWindow = false;    // no taskbar button, owned by the main form
    bool NoActivate = false;    // WS_EX_NOACTIVATE: clicks leave the active window active
    bool MdiFrame = false;      // the frame style of a multiple-document main window
    bool KeyPreview = false;    // key messages of child controls reach OnKeyDown first
    bool ShowHint = true;
    bool CenterOnScreen = false;
    // The keyboard of a Windows dialog (platform/dialog_keys.cpp): Tab and Shift+Tab, the arrow
    // keys and Alt+mnemonics move the focus and press buttons; Ctrl+Tab, Ctrl+Shift+Tab,
    // Ctrl+PageDown and Ctrl+PageUp turn the pages of the form's page control; Enter and Escape
    // answer as DialogKey does; the focus returns to the control that had it when the form is
    // activated again.
    bool DialogKeys = false;

    std::string Caption() const;
    void SetCaption(const std::string& caption);
    // Sizes the window so that its client area is width x height with the form's border.
    void SetClientSize(int width, int height);
    // The client area's colour; CLR_INVALID means the system's button face colour.
    void SetColor(COLORREF color);

    // Creates the windows of the form and of all its controls, then reads every part's stored
    // data, calls Loaded on each part in creation order, then raises OnCreate.
    void FinishCreate();
    // Makes this the application's main form: closing it ends the message loop.
    void MakeMain();

    // Closes the form through its own close handling: OnCloseQuery may refuse. No WM_CLOSE is sent.
    void Close();
    bool Closing() const { return closing_; }
    // How many closes went ahead (OnCloseQuery allowed them) in the form's life: a component
    // that passes a close request on can tell afterwards whether it was refused.
    unsigned ClosesAccepted() const { return closesAccepted_; }

    // Shows the form and runs the messages until ModalResult is set (a button with a result,
    // a close, the end of the program); every other enabled top-level window of the program is
    // disabled meanwhile. The form is then hidden and the windows enabled again. A form that
    // is already running modally returns None at once.
    DialogResult ShowModal();
    bool Modal() const { return modal_; }
    DialogResult ModalResult = DialogResult::None;
    // The control that gets the focus when the form is shown modally; not owned.
    Control* ActiveControl = nullptr;

    // Enter and Escape as a dialog answers them: Enter clicks the focused button or else the
    // Default button, Escape the Cancel button. True when a button took the key.
    bool DialogKey(WPARAM key);
    // A key message of one of the form's windows, for a form with DialogKeys; true when the
    // dialog keyboard took it (it is then handled: nothing more is to be done with it).
    bool DialogMessage(MSG& msg);

    // Events, named after the platform's.
    std::function<void()> OnCreate;
    std::function<bool()> OnCloseQuery;  // false refuses the close
    std::function<void()> OnClose;       // a close went ahead; the form is hidden (or the program ends) after it
    std::function<void()> OnHide;        // the window is being hidden
    std::function<void(WPARAM key, bool& handled)> OnKeyDown;  // with KeyPreview, before the control

    // The message handling of the form itself, before any replacement window procedure a
    // component installed; used to deliver a message past such a replacement.
    LRESULT DispatchOwn(UINT message, WPARAM wParam, LPARAM lParam) { return WndProc(message, wParam, lParam); }

protected:
    void CreateHandle() override;
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void WindowStyles(DWORD& style, DWORD& exStyle) const;
    // The dialog keyboard's parts (platform/dialog_keys.cpp).
    bool TurnPage(WPARAM key);
    bool PageMnemonic(WPARAM character);
    void FocusNextControl(HWND control, bool previous);
    void RestoreDialogFocus();

    bool closing_ = false;
    unsigned closesAccepted_ = 0;
    bool modal_ = false;
    COLORREF color_ = CLR_INVALID;
    HWND lastFocus_ = nullptr;  // with DialogKeys: the control focused when the form was deactivated
};

// Every form's component tree, depth first, in creation order.
template <typename Visit>
void ForEachComponent(Component& root, Visit visit) {
    for (size_t i = 0; i < root.ComponentCount(); ++i) {
        Component* c = root.ComponentAt(i);
        visit(*c);
        ForEachComponent(*c, visit);
    }
}

}  // namespace kestrel::platform
