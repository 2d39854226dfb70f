/*
 * Connects accessibility first, then the customise dialog, keeping no state itself.
 */
#include "framework/framework.h"

#include "accessibility/win_events.h"
#include "customise/customise_dialog.h"

namespace kestrel {

void ConnectFramework() {
    access::ConnectAccessibility();
    ConnectCustomiseDialog();
}

}  // namespace kestrel
