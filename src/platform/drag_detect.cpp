#include "platform/drag_detect.h"

#include <windowsx.h>

namespace kestrel::platform {

bool DetectDrag(HWND window, POINT screen) {
    const int dx = GetSystemMetrics(SM_CXDRAG);
    const int dy = GetSystemMetrics(SM_CYDRAG);
    const RECT still{screen.x - dx, screen.y - dy, screen.x + dx + 1, screen.y + dy + 1};
    SetCapture(window);
    bool drag = false;
    for (;;) {
        MSG msg;
        if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (GetCapture() != window) break;
            WaitMessage();
            continue;
        }
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (msg.message == WM_LBUTTONUP) break;
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) break;
        if (msg.message == WM_MOUSEMOVE) {
            POINT p{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
            ClientToScreen(msg.hwnd, &p);
            if (!PtInRect(&still, p)) {
                drag = true;
                break;
            }
            continue;
        }
        // Anything else (paint, timers, posted work) goes on as usual meanwhile.
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
        if (GetCapture() != window) break;
    }
    if (GetCapture() == window) ReleaseCapture();
    return drag;
}

}  // namespace kestrel::platform
