#include "platform/application.h"

#include "platform/dpi.h"
#include "platform/form.h"
#include "platform/wide_buffer.h"
#include "platform/wide_text.h"

namespace kestrel::platform {

Application& Application::Instance() {
    // The scale windows take until they know their own, found before the first of them is made.
    static const bool scaleKnown = (InitialiseSystemScale(), true);
    (void)scaleKnown;
    static Application app;
    return app;
}

void Application::SetHint(const std::string& text) {
    hint_ = text;
    if (OnHint) OnHint(this);
}

void Application::ActivateApp(bool active) {
    if (active == active_) return;
    active_ = active;
    NotifyEvent& event = active ? OnActivate : OnDeactivate;
    if (event) event(this);
}

void Application::TrackHint(HWND window, POINT screen) {
    // The hint of the innermost control under the pointer that has one; empty when none has.
    std::string hint;
    for (HWND h = window; h; h = GetParent(h)) {
        auto* control = reinterpret_cast<Control*>(GetPropW(h, L"Kestrel.Control"));
        if (!control) continue;
        POINT client = screen;
        ScreenToClient(h, &client);
        hint = control->HintAt(client);
        if (!hint.empty()) break;
    }
    if (hint != hint_) SetHint(hint);
}

bool Application::PreTranslate(MSG& msg) {
    if (msg.message == WM_MOUSEMOVE) {
        try {
            TrackHint(msg.hwnd, msg.pt);
        } catch (const std::exception& e) {
            HandleException(&e);
        }
        return false;
    }
    const bool keyDown = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
    if (!keyDown && msg.message != WM_CHAR && msg.message != WM_SYSCHAR) return false;
    HWND top = GetAncestor(msg.hwnd, GA_ROOT);
    auto* form = dynamic_cast<Form*>(reinterpret_cast<Control*>(GetPropW(top, L"Kestrel.Control")));
    if (!form) return false;
    bool handled = false;
    try {
        if (keyDown && form->KeyPreview && form->OnKeyDown && top != msg.hwnd) form->OnKeyDown(msg.wParam, handled);
        if (!handled && form->DialogKeys) {
            handled = form->DialogMessage(msg);
        } else if (!handled && msg.message == WM_KEYDOWN) {
            // Enter and Escape reach the form's default and cancel buttons.
            handled = form->DialogKey(msg.wParam);
        }
    } catch (const std::exception& e) {
        HandleException(&e);
    } catch (...) {
        HandleException(nullptr);
    }
    return handled;
}

void Application::ProcessMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            terminated_ = true;
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        if (PreTranslate(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

int Application::Run() {
    MSG msg;
    while (!terminated_) {
        BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got <= 0) break;
        if (PreTranslate(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}

void Application::Terminate() {
    terminated_ = true;
    PostQuitMessage(0);
}

HeldQuit::HeldQuit() {
    MSG quit;
    if (PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        held_ = true;
        exitCode_ = static_cast<int>(quit.wParam);
    }
}

HeldQuit::~HeldQuit() {
    if (held_) PostQuitMessage(exitCode_);
}

void Application::HandleException(const std::exception* error) {
    const std::string text = error ? error->what() : "Unknown error";
    if (OnException) {
        OnException(text);
        return;
    }
    const HeldQuit quit;
    MessageBoxW(MainForm && MainForm->HandleAllocated() ? MainForm->Handle() : nullptr, WidenMessage(text).c_str(),
                WidenMessage(DisplayTitle()).c_str(), MB_OK | MB_ICONSTOP);
}

std::string Application::DisplayTitle() const {
    if (!Title.empty()) return Title;
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::string name = Narrow(std::wstring_view(path, length < MAX_PATH ? length : 0));
    const size_t slash = name.find_last_of("\\/");
    if (slash != std::string::npos) name.erase(0, slash + 1);
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    return name.empty() ? "Error" : name;
}

}  // namespace kestrel::platform
