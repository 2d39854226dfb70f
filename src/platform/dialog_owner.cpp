/*
 * Picks the owner without creating a window: a main form whose window isn't made yet yields null.
 */
#include "platform/dialog_owner.h"

#include "platform/application.h"
#include "platform/form.h"

namespace kestrel::platform {

HWND DialogOwner() {
    if (HWND active = GetActiveWindow()) return active;
    Form* main = Application::Instance().MainForm;
    return main && main->HandleAllocated() ? main->Handle() : nullptr;
}

}  // namespace kestrel::platform
