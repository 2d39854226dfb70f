// Mouse buttons and coordinates as the controls' mouse events report them.
#pragma once

#include <windows.h>

#include <functional>

namespace kestrel::platform {

enum class MouseButton { Left, Right, Middle };

// Client coordinates of a mouse message; signed, so positions left of or above the window
// (reported while the mouse is captured) stay negative.
inline int MouseX(LPARAM lParam) { return static_cast<short>(LOWORD(lParam)); }
inline int MouseY(LPARAM lParam) { return static_cast<short>(HIWORD(lParam)); }

// The button of a WM_xBUTTONDOWN / WM_xBUTTONUP message; false for other messages.
inline bool ButtonOfMessage(UINT message, MouseButton& button) {
    switch (message) {
        case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_LBUTTONDBLCLK: button = MouseButton::Left; return true;
        case WM_RBUTTONDOWN: case WM_RBUTTONUP: case WM_RBUTTONDBLCLK: button = MouseButton::Right; return true;
        case WM_MBUTTONDOWN: case WM_MBUTTONUP: case WM_MBUTTONDBLCLK: button = MouseButton::Middle; return true;
        default: return false;
    }
}

// A press or release of `button` at (x, y) in the control's client coordinates.
using MouseButtonEvent = std::function<void(MouseButton button, int x, int y)>;
// The pointer moved to (x, y) in the control's client coordinates.
using MouseMoveEvent = std::function<void(int x, int y)>;

}  // namespace kestrel::platform
