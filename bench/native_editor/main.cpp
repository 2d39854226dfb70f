// A plain editor made of the system's own controls, with the demo's menus, toolbar commands,
// pictures and size: the baseline the demo's start-up and close are measured against.
#include <windows.h>
#include <commctrl.h>

#include "editor_ids.h"
#include "main_window.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_BAR_CLASSES | ICC_COOL_CLASSES;
    InitCommonControlsEx(&controls);

    plain_editor::MainWindow main;
    if (!main.Create(show)) return 1;
    HACCEL accelerators = LoadAcceleratorsA(instance, MAKEINTRESOURCEA(IDR_ACCELERATORS));  // freed with the module
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (main.Handle() && TranslateAcceleratorA(main.Handle(), accelerators, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return static_cast<int>(msg.wParam);
}
