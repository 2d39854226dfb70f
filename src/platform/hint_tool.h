// The hint popup of a window whose parts carry their own hints: one tool of the system's tooltip
// control over one rectangle of the window, which moves and takes a new text as the hot part
// changes. The popup is made on first use, owned by the window and destroyed with it.
#pragma once

#include <windows.h>

#include <string>

namespace kestrel::platform {

class HintTool {
public:
    // The tool covers `rect` of `window`'s client area with `text`; an empty text removes it.
    void Set(HWND window, const RECT& rect, const std::string& text);
    // Hands a mouse message of `window` on to the popup, which times its showing from them.
    // Called by the window's own message handling first thing: the popup does not subclass the
    // window (that would cost every message of the window three property look-ups).
    void Relay(HWND window, UINT message, WPARAM wParam, LPARAM lParam) const;
    HWND Popup() const { return popup_; }

private:
    HWND popup_ = nullptr;  // destroyed by the system with the window that owns it
    bool added_ = false;    // the tool is registered with the popup
    std::string text_;      // kept alive for the popup, which points at it
};

}  // namespace kestrel::platform
