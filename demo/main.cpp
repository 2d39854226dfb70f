// The demo editor program.
#include <windows.h>

#include "demo/program.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    kestrel::demo::Program program;
    kestrel::demo::StartProgram(program);
    return kestrel::demo::RunProgram(program);
}
