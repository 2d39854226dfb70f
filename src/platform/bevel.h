// A bevel: a sunken or raised line or box drawn with DrawEdge. It lets the mouse through to
// whatever lies under it.
#pragma once

#include "platform/painted_control.h"

namespace kestrel::platform {

enum class BevelShape { Box, Frame, TopLine, BottomLine, LeftLine, RightLine };
enum class BevelStyle { Lowered, Raised };

class Bevel : public PaintedControl {
public:
    Bevel(Component* owner, Control* parent);

    BevelShape Shape() const { return shape_; }
    void SetShape(BevelShape shape);
    BevelStyle Style() const { return style_; }
    void SetStyle(BevelStyle style);

    void Paint(HDC dc) override;

protected:
    const char* ClassName() const override { return "KestrelBevel"; }
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    BevelShape shape_ = BevelShape::Box;
    BevelStyle style_ = BevelStyle::Lowered;
};

}  // namespace kestrel::platform
