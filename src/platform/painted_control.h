// Controls of our own window classes that draw themselves. WM_PAINT draws through an off-screen
// bitmap and WM_PRINTCLIENT straight into the given DC, both with the one Paint(HDC), so a test
// can render the control into a bitmap of its own. Paint covers every pixel of the client area;
// background erasing is therefore answered without drawing.
#pragma once

#include "platform/control.h"

namespace kestrel::platform {

class PaintedControl : public Control {
public:
    PaintedControl(Component* owner, Control* parent) : Control(owner, parent) {}

    // Draws the whole client area into `dc`.
    virtual void Paint(HDC dc) = 0;

protected:
    // The window class of the kind, registered on first use.
    virtual const char* ClassName() const = 0;
    void CreateHandle() override;
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    RECT ClientRect() const;
};

// Colour of a control part: a system colour unless set to an RGB value.
COLORREF ColorOrSystem(COLORREF color, int systemColor);

}  // namespace kestrel::platform
