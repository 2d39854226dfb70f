#include "platform/system_library.h"

#include "platform/api_error.h"

namespace kestrel::platform {

FARPROC SystemFunctionAddress(const char* library, const char* name) {
    // Only the system folder is searched: a library of the same name beside the program or in the
    // current folder is never loaded in its place.
    HMODULE module = LoadLibraryExA(library, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!module) throw LastApiFailure("LoadLibraryEx", library);
    FARPROC address = GetProcAddress(module, name);
    if (!address) throw LastApiFailure("GetProcAddress", name);
    return address;
}

}  // namespace kestrel::platform
