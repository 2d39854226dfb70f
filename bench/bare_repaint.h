// The floor every repaint measurement is held against: what one invalidate-and-repaint costs for
// a plain window that only begins and ends its paint, measured in the same run.
#pragma once

#include <windows.h>

#include <chrono>

namespace kestrel::bench {

inline LRESULT CALLBACK BareProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        BeginPaint(window, &ps);
        EndPaint(window, &ps);
        return 0;
    }
    if (message == WM_ERASEBKGND) return 1;
    return DefWindowProcA(window, message, wParam, lParam);
}

// Milliseconds for one repaint of `part` (the whole client area when none) of a plain window of
// `width` x `height`: a child of `parent` when given, else a topmost popup.
inline double BareRepaintMs(int width, int height, HWND parent, const RECT* part, int n) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = BareProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "KestrelBenchBare";
    RegisterClassA(&wc);
    HWND window = parent ? CreateWindowExA(0, wc.lpszClassName, "", WS_CHILD | WS_VISIBLE, 0, 0, width, height, parent,
                                           nullptr, wc.hInstance, nullptr)
                         : CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, wc.lpszClassName, "",
                                           WS_POPUP, 400, 400, width, height, nullptr, nullptr, wc.hInstance, nullptr);
    ShowWindow(window, SW_SHOWNA);
    UpdateWindow(window);
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) {
        InvalidateRect(window, part, FALSE);
        UpdateWindow(window);
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / n;
    DestroyWindow(window);
    return ms;
}

}  // namespace kestrel::bench
