// The framework's private window messages, all declared here so that no two share an id. They go
// only to window classes of our own, so they lie in the WM_USER range.
#pragma once

#include <windows.h>

namespace kestrel::platform {

// Posted by the keyboard hook to the toolbar window whose field (edit field or value list) a key
// closes: the window closes it once the hook has returned.
constexpr UINT kMsgCloseField = WM_USER + 0x100;

}  // namespace kestrel::platform
