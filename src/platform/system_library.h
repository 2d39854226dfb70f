// Functions of system libraries that a program needs only now and then (the common dialogs, the
// accessibility runtime). Such a library, and every library it needs in turn, is loaded from the
// system folder when one of its functions is first asked for rather than when the program starts,
// so a start does not pay for it.
#pragma once

#include <windows.h>

namespace kestrel::platform {

// The address of the function `name` of the system library `library` (a file name in the system
// folder), loading the library the first time (it stays loaded). Raises ApiFailure when the
// library or the function is missing.
FARPROC SystemFunctionAddress(const char* library, const char* name);

// The same as a pointer to `Function`, the function's own type:
//   SystemFunction<decltype(ChooseFontA)>("comdlg32.dll", "ChooseFontA")
template <typename Function>
Function* SystemFunction(const char* library, const char* name) {
    // Through the generic function type: a cast between unrelated function types is warned about.
    return reinterpret_cast<Function*>(reinterpret_cast<void (*)()>(SystemFunctionAddress(library, name)));
}

}  // namespace kestrel::platform
