// The demo editor program.
#include <windows.h>

#include "demo/program.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    kestrel::demo::Program program;
    kestrel::demo::StartProgram(program);
    const int code = kestrel::demo::RunProgram();
    // The process ends here, and the system takes back its windows, hooks and drawing objects at
    // once: freeing them one by one (a round trip to the display for each window) would only
    // keep the closed program about for longer.
    ExitProcess(static_cast<UINT>(code));
}
