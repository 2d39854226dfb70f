#include "platform/dpi.h"

#include <initializer_list>

namespace kestrel::platform {
namespace {

template <typename Function>
Function* User32Function(const char* name) {
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    if (!user32) return nullptr;
    // Through the generic function type: a cast between unrelated function types is warned about.
    return reinterpret_cast<Function*>(reinterpret_cast<void (*)()>(GetProcAddress(user32, name)));
}

using GetDpiForSystemFn = UINT WINAPI();
using GetDpiForWindowFn = UINT WINAPI(HWND);
using SystemParametersInfoForDpiFn = BOOL WINAPI(UINT, UINT, PVOID, UINT, UINT);
using GetSystemMetricsForDpiFn = int WINAPI(int, UINT);

int ScreenLogPixels() {
    HDC screen = GetDC(nullptr);
    if (!screen) return Scale::kBaseDpi;
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : Scale::kBaseDpi;
}

void ScaleFont(LOGFONTW& font, int from, int to) { font.lfHeight = MulDiv(font.lfHeight, to, from); }

}  // namespace

int SystemDpi() {
    static GetDpiForSystemFn* const forSystem = User32Function<GetDpiForSystemFn>("GetDpiForSystem");
    if (forSystem) {
        const UINT dpi = forSystem();
        if (dpi > 0) return static_cast<int>(dpi);
    }
    return ScreenLogPixels();
}

int WindowDpi(HWND window) {
    static GetDpiForWindowFn* const forWindow = User32Function<GetDpiForWindowFn>("GetDpiForWindow");
    if (window && forWindow) {
        const UINT dpi = forWindow(window);
        if (dpi > 0) return static_cast<int>(dpi);
    }
    return SystemDpi();
}

void InitialiseSystemScale() { SetSystemScale(Scale(SystemDpi())); }

bool NonClientMetricsForDpi(NONCLIENTMETRICSW& metrics, int dpi) {
    static SystemParametersInfoForDpiFn* const forDpi =
        User32Function<SystemParametersInfoForDpiFn>("SystemParametersInfoForDpi");
    metrics = NONCLIENTMETRICSW{};
    metrics.cbSize = sizeof metrics;
    if (forDpi && forDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, static_cast<UINT>(dpi))) return true;
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return false;
    const int system = SystemDpi();
    if (dpi != system) {
        for (LOGFONTW* font : {&metrics.lfCaptionFont, &metrics.lfSmCaptionFont, &metrics.lfMenuFont,
                               &metrics.lfStatusFont, &metrics.lfMessageFont})
            ScaleFont(*font, system, dpi);
        for (int* length : {&metrics.iCaptionWidth, &metrics.iCaptionHeight, &metrics.iMenuWidth,
                            &metrics.iMenuHeight, &metrics.iScrollWidth, &metrics.iScrollHeight})
            *length = MulDiv(*length, dpi, system);
    }
    return true;
}

int SystemMetricForDpi(int index, int dpi) {
    static GetSystemMetricsForDpiFn* const forDpi = User32Function<GetSystemMetricsForDpiFn>("GetSystemMetricsForDpi");
    if (forDpi) return forDpi(index, static_cast<UINT>(dpi));
    return MulDiv(GetSystemMetrics(index), dpi, SystemDpi());
}

}  // namespace kestrel::platform
