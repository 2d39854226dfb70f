// The window that owns a modal dialog of the program: the active window of this thread, else the
// main form's window, else none.
#pragma once

#include <windows.h>

namespace kestrel::platform {

HWND DialogOwner();

}  // namespace kestrel::platform
