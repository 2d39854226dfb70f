// Errors of failed Windows calls, named after the function that failed.
#pragma once

#include <windows.h>

#include <stdexcept>
#include <string>

namespace kestrel::platform {

// "<function> failed, error <code>" with `detail` (a file or value name) appended when given.
inline std::runtime_error ApiFailure(const std::string& function, DWORD code, const std::string& detail = {}) {
    std::string text = function + " failed, error " + std::to_string(code);
    if (!detail.empty()) text += " (" + detail + ")";
    return std::runtime_error(text);
}

// The same with GetLastError as the code; call it right after the failed function.
inline std::runtime_error LastApiFailure(const std::string& function, const std::string& detail = {}) {
    return ApiFailure(function, GetLastError(), detail);
}

}  // namespace kestrel::platform
