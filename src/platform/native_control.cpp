#include "platform/native_control.h"

#include "platform/api_error.h"
#include "platform/application.h"

namespace kestrel::platform {
namespace {

const wchar_t kNativeProperty[] = L"Kestrel.NativeControl";

}  // namespace

NativeControl::NativeControl(Component* owner, Control* parent) : Control(owner, parent) {}

NativeControl::~NativeControl() {
    // From here on the window's messages (those of its destruction included) go straight to its
    // class: this object is no longer whole.
    Unsubclass();
}

void NativeControl::CreateSubclassed(const char* className, DWORD style, DWORD exStyle) {
    CreateNativeWindow(className, style, exStyle);
    if (!SetPropW(handle_, kNativeProperty, this)) throw LastApiFailure("SetProp");
    native_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(handle_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&NativeControl::SubclassProc)));
    if (!native_) {
        const std::runtime_error error = LastApiFailure("SetWindowLongPtr");
        RemovePropW(handle_, kNativeProperty);
        throw error;
    }
}

void NativeControl::Unsubclass() {
    if (!handle_ || !native_) return;
    if (reinterpret_cast<WNDPROC>(GetWindowLongPtrW(handle_, GWLP_WNDPROC)) == &NativeControl::SubclassProc)
        SetWindowLongPtrW(handle_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(native_));
    RemovePropW(handle_, kNativeProperty);
    native_ = nullptr;
}

LRESULT NativeControl::CallNative(UINT message, WPARAM wParam, LPARAM lParam) {
    return native_ ? CallWindowProcW(native_, handle_, message, wParam, lParam)
                   : DefWindowProcW(handle_, message, wParam, lParam);
}

LRESULT NativeControl::NativeWndProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return CallNative(message, wParam, lParam);
}

LRESULT CALLBACK NativeControl::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = static_cast<NativeControl*>(GetPropW(window, kNativeProperty));
    if (!self || self->handle_ != window) return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        // The window goes without us (with its parent, say): give the class its procedure back
        // and forget the window, so that the next use makes a new one.
        const WNDPROC native = self->native_;
        self->Unsubclass();
        self->handle_ = nullptr;
        return CallWindowProcW(native, window, message, wParam, lParam);
    }
    LRESULT result = 0;
    try {
        result = self->NativeWndProc(message, wParam, lParam);
    } catch (const std::exception& e) {
        Application::Instance().HandleException(&e);
    } catch (...) {
        Application::Instance().HandleException(nullptr);
    }
    return result;
}

}  // namespace kestrel::platform
