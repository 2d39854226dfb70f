#include "model/win/system_error.h"

#include <windows.h>

#include "model/win/wide_name.h"

namespace kestrel {

std::string SystemErrorText(unsigned long code) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                            FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string out = length && text ? Utf8Name(std::wstring(text, length)) : std::string();
    if (text) LocalFree(text);
    // The system ends its texts with a line break (some with a space before it).
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r' || out.back() == ' ')) out.pop_back();
    if (out.empty()) out = "Error " + std::to_string(code) + ".";
    return out;
}

}  // namespace kestrel
