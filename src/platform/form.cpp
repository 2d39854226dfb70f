#include "platform/form.h"
#include "platform/dpi.h"

#include <vector>

#include "platform/button.h"
#include "platform/dialog_owner.h"
#include "platform/gdi.h"
#include "platform/wide_buffer.h"

namespace kestrel::platform {
namespace {

// The program's enabled top-level windows other than `except`, disabled while a form runs
// modally and enabled again when it ends, also when the run ends by an exception. Hidden ones
// too: a window shown meanwhile (a floating toolbar coming back with the application's
// activation) must not take input either.
class DisabledWindows {
public:
    explicit DisabledWindows(HWND except) : except_(except) {
        EnumThreadWindows(GetCurrentThreadId(), &DisabledWindows::Collect, reinterpret_cast<LPARAM>(this));
        for (HWND window : windows_) EnableWindow(window, FALSE);
    }
    ~DisabledWindows() {
        for (HWND window : windows_)
            if (IsWindow(window)) EnableWindow(window, TRUE);
    }
    DisabledWindows(const DisabledWindows&) = delete;
    DisabledWindows& operator=(const DisabledWindows&) = delete;

private:
    static BOOL CALLBACK Collect(HWND window, LPARAM self) {
        auto* me = reinterpret_cast<DisabledWindows*>(self);
        if (window != me->except_ && IsWindowEnabled(window)) me->windows_.push_back(window);
        return TRUE;
    }

    HWND except_;
    std::vector<HWND> windows_;
};

}  // namespace

Form::Form(Component* owner) : Control(owner, nullptr) { bounds_ = RECT{100, 100, 500, 400}; }

Form::~Form() {
    DestroyComponents();
    if (Application::Instance().MainForm == this) Application::Instance().MainForm = nullptr;
}

void Form::WindowStyles(DWORD& style, DWORD& exStyle) const {
    style = WS_CLIPCHILDREN;
    exStyle = 0;
    switch (Border) {
        case BorderStyle::Sizeable: style |= WS_OVERLAPPEDWINDOW; break;
        case BorderStyle::Dialog: style |= WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME; exStyle |= WS_EX_DLGMODALFRAME; break;
        case BorderStyle::None: style |= WS_POPUP; break;
    }
    if (StayOnTop) exStyle |= WS_EX_TOPMOST;
    if (ToolWindow) exStyle |= WS_EX_TOOLWINDOW;
    if (NoActivate) exStyle |= WS_EX_NOACTIVATE;
}

void Form::SetClientSize(int width, int height) {
    DWORD style, exStyle;
    WindowStyles(style, exStyle);
    if (handle_) {
        style = static_cast<DWORD>(GetWindowLongPtrW(handle_, GWL_STYLE));
        exStyle = static_cast<DWORD>(GetWindowLongPtrW(handle_, GWL_EXSTYLE));
    }
    RECT r{0, 0, width, height};
    AdjustWindowRectEx(&r, style, FALSE, exStyle);
    SetBounds(bounds_.left, bounds_.top, r.right - r.left, r.bottom - r.top);
}

void Form::SetColor(COLORREF color) {
    color_ = color;
    if (handle_) InvalidateRect(handle_, nullptr, TRUE);
}

void Form::CreateHandle() {
    DWORD style, exStyle;
    WindowStyles(style, exStyle);
    HWND owner = nullptr;
    Form* main = Application::Instance().MainForm;
    if (ToolWindow && main && main != this) owner = main->Handle();
    if (CenterOnScreen) {
        const int w = Width(), h = Height();
        RECT work;
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        bounds_.left = work.left + (work.right - work.left - w) / 2;
        bounds_.top = work.top + (work.bottom - work.top - h) / 2;
        bounds_.right = bounds_.left + w;
        bounds_.bottom = bounds_.top + h;
    }
    CreateOwnWindow(MdiFrame ? "KestrelFrame" : "KestrelForm", CS_DBLCLKS, style, exStyle, owner);
}

std::string Form::Caption() const {
    if (!handle_) return Name;
    return WindowText(handle_);
}

void Form::SetCaption(const std::string& caption) { SetWindowTextUtf8(Handle(), caption); }

void Form::FinishCreate() {
    std::vector<Component*> parts;
    ForEachComponent(*this, [&](Component& c) { parts.push_back(&c); });
    // Every control has its window before the parts load, also those made after the form's own
    // window existed (making a window makes the windows of the children that exist then).
    Handle();
    for (Component* c : parts)
        if (auto* control = dynamic_cast<Control*>(c)) control->Handle();
    for (Component* c : parts) c->ReadStoredData();
    for (Component* c : parts) c->Loaded();
    if (OnCreate) OnCreate();
}

void Form::MakeMain() {
    if (!Application::Instance().MainForm) Application::Instance().MainForm = this;
}

void Form::Close() {
    if (closing_) return;
    if (OnCloseQuery && !OnCloseQuery()) return;
    ++closesAccepted_;
    if (OnClose) OnClose();
    if (modal_) {
        // ShowModal hides the form when its run ends.
        ModalResult = DialogResult::Cancel;
        return;
    }
    closing_ = true;
    if (Application::Instance().MainForm == this) {
        Application::Instance().Terminate();
    } else if (handle_) {
        ShowWindow(handle_, SW_HIDE);
    }
    closing_ = false;
}

DialogResult Form::ShowModal() {
    if (modal_) return DialogResult::None;
    HWND self = Handle();
    // Owned by the window that was active, so the form stays above it and that window gets the
    // activation back at the end.
    HWND owner = DialogOwner();
    if (owner == self) owner = nullptr;
    SetWindowLongPtrW(self, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
    ModalResult = DialogResult::None;
    modal_ = true;
    DialogResult result = DialogResult::Cancel;
    {
        // Destroyed in reverse order: the windows are enabled again before the form hides, so
        // that the activation goes back to the owner.
        struct ModalEnd {
            Form& form;
            HWND owner;
            ~ModalEnd() {
                form.modal_ = false;
                if (form.handle_) form.SetVisible(false);
                // The system gives the activation back only to an owner that was active; make
                // sure the window the run began over is active again.
                if (owner && IsWindow(owner) && IsWindowVisible(owner) && IsWindowEnabled(owner))
                    SetActiveWindow(owner);
            }
        } end{*this, owner};
        DisabledWindows disabled(self);
        SetVisible(true);
        SetActiveWindow(self);
        if (ActiveControl) ActiveControl->SetFocus();
        Application& app = Application::Instance();
        while (ModalResult == DialogResult::None && !app.Terminated() && handle_) {
            app.ProcessMessages();
            if (ModalResult != DialogResult::None || app.Terminated()) break;
            WaitMessage();
        }
        if (ModalResult != DialogResult::None) result = ModalResult;
    }
    return result;
}

bool Form::DialogKey(WPARAM key) {
    if (key != VK_RETURN && key != VK_ESCAPE) return false;
    Button* focused = nullptr;
    Button* byDefault = nullptr;
    Button* cancel = nullptr;
    ForEachComponent(*this, [&](Component& c) {
        auto* button = dynamic_cast<Button*>(&c);
        if (!button || !button->HandleAllocated() || !IsWindowVisible(button->Handle()) ||
            !IsWindowEnabled(button->Handle()))
            return;
        if (!focused && button->Focused()) focused = button;
        if (!byDefault && button->Default()) byDefault = button;
        if (!cancel && button->Cancel) cancel = button;
    });
    Button* chosen = key == VK_ESCAPE ? cancel : focused ? focused : byDefault;
    if (!chosen) return false;
    chosen->Click();
    return true;
}

namespace {

BOOL CALLBACK TellDpiChanged(HWND child, LPARAM) {
    SendMessageW(child, kDpiChangedAfterParent, 0, 0);
    return TRUE;
}

}  // namespace

LRESULT Form::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CLOSE:
            Close();
            return 0;
        case kDpiChanged: {
            // The form takes the rectangle the system suggests for the new scale; its children
            // (dock areas, the editor's panels) are told after it, as newer systems do
            // themselves: a child that is told twice finds its scale unchanged the second time.
            if (const auto* suggested = reinterpret_cast<const RECT*>(lParam))
                SetWindowPos(handle_, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                             suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
            EnumChildWindows(handle_, TellDpiChanged, 0);
            return 0;
        }
        case WM_ACTIVATEAPP:
            Application::Instance().ActivateApp(wParam != 0);
            break;
        case WM_SHOWWINDOW:
            if (!wParam && lParam == 0 && OnHide) OnHide();  // hidden by a call, not with its owner
            break;
        case WM_NEXTDLGCTL:
            // Sent by the dialog keyboard (a label's mnemonic): the control in wParam when lParam
            // is set, else the next tab stop (the previous one when wParam is not 0).
            if (!DialogKeys) break;
            FocusNextControl(LOWORD(lParam) ? reinterpret_cast<HWND>(wParam) : nullptr, wParam != 0);
            return 0;
        case WM_ACTIVATE:
            if (DialogKeys && LOWORD(wParam) == WA_INACTIVE) {
                HWND focus = GetFocus();
                if (focus && IsChild(handle_, focus)) lastFocus_ = focus;
            }
            break;
        case WM_SETFOCUS:
            // A dialog passes the focus on to its control.
            if (!DialogKeys) break;
            RestoreDialogFocus();
            return 0;
        case WM_ERASEBKGND:
            if (color_ != CLR_INVALID) {
                RECT r;
                GetClientRect(handle_, &r);
                Brush brush(CreateSolidBrush(color_));
                FillRect(reinterpret_cast<HDC>(wParam), &r, brush.get());
                return 1;
            }
            break;
    }
    return Control::WndProc(message, wParam, lParam);
}

}  // namespace kestrel::platform
