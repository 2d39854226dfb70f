/*
 * Creates the capture window on demand and takes departing windows off the family's list.
 */
#include "toolbar/toolbar_family.h"

#include <algorithm>

#include "toolbar/capture_window.h"

namespace kestrel {

ToolbarFamily::ToolbarFamily(ToolbarMenus* menus) : menus_(menus) {}

ToolbarFamily::~ToolbarFamily() = default;

TfrmMouse& ToolbarFamily::CaptureWindow() {
    if (!capture_) capture_ = std::make_unique<TfrmMouse>(nullptr);
    return *capture_;
}

void ToolbarFamily::Forget(const TfrmTB& window) {
    Windows.erase(std::remove(Windows.begin(), Windows.end(), &window), Windows.end());
    // While no capture window has been made, there is nothing to clear there.
    if (capture_) capture_->Forget(&window);
}

}  // namespace kestrel
