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

// A plain window of `width` x `height`, shown while it lives: a child of `parent` when given, else
// a topmost popup.
class BareWindow {
public:
    BareWindow(int width, int height, HWND parent) {
        WNDCLASSA wc{};
        wc.lpfnWndProc = BareProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "KestrelBenchBare";
        RegisterClassA(&wc);
        window_ = parent ? CreateWindowExA(0, wc.lpszClassName, "", WS_CHILD | WS_VISIBLE, 0, 0, width, height, parent,
                                           nullptr, wc.hInstance, nullptr)
                         : CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, wc.lpszClassName, "",
                                           WS_POPUP, 400, 400, width, height, nullptr, nullptr, wc.hInstance, nullptr);
        ShowWindow(window_, SW_SHOWNA);
        UpdateWindow(window_);
    }
    ~BareWindow() { DestroyWindow(window_); }
    BareWindow(const BareWindow&) = delete;
    BareWindow& operator=(const BareWindow&) = delete;

    // Milliseconds for one repaint of `part` (the whole client area when none), over `n` repaints.
    double RepaintMs(const RECT* part, int n) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < n; ++i) {
            InvalidateRect(window_, part, FALSE);
            UpdateWindow(window_);
        }
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / n;
    }

private:
    HWND window_ = nullptr;
};

// One repaint of `part` of a plain window made for the measurement, over `n` repaints.
inline double BareRepaintMs(int width, int height, HWND parent, const RECT* part, int n) {
    return BareWindow(width, height, parent).RepaintMs(part, n);
}

}  // namespace kestrel::bench
