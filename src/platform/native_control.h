// Native controls whose own messages we need to see (keys, focus): the system's window of the
// class is made as our child and its window procedure replaced by one static procedure that
// finds the control and hands it each message; what the control does not take goes on to the
// class's own procedure.
#pragma once

#include <windows.h>

#include "platform/control.h"

namespace kestrel::platform {

class NativeControl : public Control {
public:
    NativeControl(Component* owner, Control* parent);
    // Gives the window its own procedure back before the window goes.
    ~NativeControl() override;

protected:
    // Makes the window of the system class `className` and takes over its procedure.
    void CreateSubclassed(const char* className, DWORD style, DWORD exStyle);
    // One message of the window; the default passes it to the class's own procedure.
    virtual LRESULT NativeWndProc(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT CallNative(UINT message, WPARAM wParam, LPARAM lParam);

private:
    static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // Puts the class's procedure back and forgets the window's link to this object.
    void Unsubclass();

    WNDPROC native_ = nullptr;  // the class's own procedure while ours is installed
};

}  // namespace kestrel::platform
