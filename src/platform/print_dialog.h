// The print dialog as a component: Execute, then print on PrinterDC.
#pragma once

#include <windows.h>

#include "platform/component.h"
#include "platform/handles.h"

namespace kestrel::platform {

class PrintDialog : public Component {
public:
    explicit PrintDialog(Component* owner) : Component(owner) {}

    int Copies = 1;  // shown when the dialog opens; the number chosen after it

    // Shows the dialog; true when the user confirmed and a printer DC was made. False when the
    // user cancelled or the system has no printer (it says so in a box of its own first).
    bool Execute();
    // The chosen printer's DC, owned by the dialog; valid until the next Execute or until the
    // dialog is freed. Null before a confirmed Execute.
    HDC PrinterDC() const { return dc_.get(); }

private:
    DeviceContext dc_;
    GlobalMemoryHandle devMode_;   // the printer settings, kept from one Execute to the next
    GlobalMemoryHandle devNames_;
};

}  // namespace kestrel::platform
