#include "platform/form.h"

#include <vector>

namespace kestrel::platform {

Form::Form(Component* owner) : Control(owner, nullptr) { bounds_ = RECT{100, 100, 500, 400}; }

Form::~Form() {
    DestroyComponents();
    if (Application::Instance().MainForm == this) Application::Instance().MainForm = nullptr;
}

void Form::CreateHandle() {
    DWORD style = WS_CLIPCHILDREN;
    DWORD exStyle = 0;
    switch (Border) {
        case BorderStyle::Sizeable: style |= WS_OVERLAPPEDWINDOW; break;
        case BorderStyle::Dialog: style |= WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME; exStyle |= WS_EX_DLGMODALFRAME; break;
        case BorderStyle::None: style |= WS_POPUP; break;
    }
    if (StayOnTop) exStyle |= WS_EX_TOPMOST;
    if (ToolWindow) exStyle |= WS_EX_TOOLWINDOW;
    if (NoActivate) exStyle |= WS_EX_NOACTIVATE;
    HWND owner = nullptr;
    Form* main = Application::Instance().MainForm;
    if (ToolWindow && main && main != this) owner = main->Handle();
    if (CenterOnScreen) {
        const int w = Width(), h = Height();
        RECT work;
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
        bounds_.left = work.left + (work.right - work.left - w) / 2;
        bounds_.top = work.top + (work.bottom - work.top - h) / 2;
        bounds_.right = bounds_.left + w;
        bounds_.bottom = bounds_.top + h;
    }
    CreateOwnWindow(MdiFrame ? "KestrelFrame" : "KestrelForm", CS_DBLCLKS, style, exStyle, owner);
}

std::string Form::Caption() const {
    if (!handle_) return Name;
    char text[1024] = {};
    GetWindowTextA(handle_, text, sizeof text);
    return text;
}

void Form::SetCaption(const std::string& caption) { SetWindowTextA(Handle(), caption.c_str()); }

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
    closing_ = true;
    if (Application::Instance().MainForm == this) {
        Application::Instance().Terminate();
    } else if (handle_) {
        ShowWindow(handle_, SW_HIDE);
    }
    closing_ = false;
}

LRESULT Form::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CLOSE:
            Close();
            return 0;
        case WM_ACTIVATEAPP:
            Application::Instance().ActivateApp(wParam != 0);
            break;
        case WM_ERASEBKGND:
            break;
    }
    return Control::WndProc(message, wParam, lParam);
}

}  // namespace kestrel::platform
