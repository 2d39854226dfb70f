// The DPI of windows and screens, and the system metrics for a DPI. The functions of newer
// systems (per-window DPI, metrics for a DPI, awareness) are looked up by name in user32, so the
// program still starts where they do not exist; there the screen's LOGPIXELSX stands in.
#pragma once

#include <windows.h>

#include "model/scale.h"

namespace kestrel::platform {

// The messages of a change of scale (newer headers than the ones the program is built for name
// them WM_DPICHANGED and WM_DPICHANGED_AFTERPARENT).
constexpr UINT kDpiChanged = 0x02E0;             // to a top-level window; wParam the new DPI
constexpr UINT kDpiChangedAfterParent = 0x02E3;  // to a child once its top-level window took it

// The DPI of the screen the program started on (GetDpiForSystem, else the screen's LOGPIXELSX).
int SystemDpi();
// The DPI `window` is drawn at (GetDpiForWindow, else the system's); the system's for no window.
int WindowDpi(HWND window);
inline Scale WindowScale(HWND window) { return Scale(WindowDpi(window)); }

// Sets the model's system scale from the screen; called once at start, before windows are made.
void InitialiseSystemScale();

// The non-client metrics (menu and caption fonts and sizes) for `dpi`: SystemParametersInfoForDpi
// where it exists, else the system's metrics with their fonts and lengths scaled from the
// system's DPI. False when neither gives them.
bool NonClientMetricsForDpi(NONCLIENTMETRICSW& metrics, int dpi);

// The system metric `index` (SM_CXVSCROLL, ...) for `dpi`: GetSystemMetricsForDpi where it
// exists, else the system's value scaled from the system's DPI.
int SystemMetricForDpi(int index, int dpi);

}  // namespace kestrel::platform
