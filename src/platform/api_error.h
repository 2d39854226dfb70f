// Errors of failed Windows calls, named after the function that failed.
#pragma once

#include <windows.h>

#include <stdexcept>
#include <string>

#include "model/win/system_error.h"

namespace kestrel::platform {

// "<function> failed, error <code>" with `detail` (a file or value name) appended when given; for
// codes the system has no text for (those of the common dialogs, a stream callback's own).
inline std::runtime_error ApiFailure(const std::string& function, DWORD code, const std::string& detail = {}) {
    std::string text = function + " failed, error " + std::to_string(code);
    if (!detail.empty()) text += " (" + detail + ")";
    return std::runtime_error(text);
}

// "<function> failed: <the system's text for `code`>" with `detail` appended when given; for the
// codes of GetLastError and the registry calls, which the system has texts for.
inline std::runtime_error SystemApiFailure(const std::string& function, DWORD code, const std::string& detail = {}) {
    std::string text = function + " failed: " + SystemErrorText(code);
    if (!detail.empty()) text += " (" + detail + ")";
    return std::runtime_error(text);
}

// The same with GetLastError as the code; call it right after the failed function.
inline std::runtime_error LastApiFailure(const std::string& function, const std::string& detail = {}) {
    return SystemApiFailure(function, GetLastError(), detail);
}

}  // namespace kestrel::platform
