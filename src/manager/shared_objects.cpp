/*
 * Holds the one record that all managers share, built on first use, and frees its windows on
 * request.
 */
#include "manager/shared_objects.h"

namespace kestrel {

SharedObjects& Shared() {
    static SharedObjects shared;
    return shared;
}

void DestroySharedWindows() {
    Shared().CustomiseDialog.reset();
    Shared().CustomiseEditManager = nullptr;
    // Freed here rather than when the static record is destroyed at program exit.
    Shared().CaptureWindow.reset();
    Shared().DropDownWindow.reset();
}

std::string HandleKey(HWND window) {
    return std::to_string(static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(window)));
}

}  // namespace kestrel
