// An image: shows a picture at its top left corner; the rest of the control has its colour.
#pragma once

#include "platform/gdi.h"
#include "platform/painted_control.h"

namespace kestrel::platform {

class Image : public PaintedControl {
public:
    Image(Component* owner, Control* parent);

    // Takes the picture over; an empty one shows only the colour.
    void SetPicture(Bitmap picture);
    HBITMAP Picture() const { return picture_.get(); }
    // RGB; CLR_INVALID means the system's button face colour.
    void SetColor(COLORREF color);

    void Paint(HDC dc) override;

protected:
    const char* ClassName() const override { return "KestrelImage"; }

private:
    Bitmap picture_;
    COLORREF color_ = CLR_INVALID;
};

}  // namespace kestrel::platform
