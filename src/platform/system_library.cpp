#include "platform/system_library.h"

#include <string>

#include "platform/api_error.h"
#include "platform/wide_text.h"

namespace kestrel::platform {

FARPROC SystemFunctionAddress(const char* library, const char* name) {
    // Loaded by its full path in the system folder: a library of the same name beside the program
    // or in the current folder is never loaded in its place.
    wchar_t folder[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) throw LastApiFailure("GetSystemDirectory", library);
    const std::string path = Narrow(std::wstring_view(folder, length)) + "\\" + library;
    HMODULE module = LoadLibraryW(Widen(path).c_str());
    if (!module) throw LastApiFailure("LoadLibrary", path);
    FARPROC address = GetProcAddress(module, name);
    if (!address) throw LastApiFailure("GetProcAddress", name);
    return address;
}

}  // namespace kestrel::platform
