// A label: a line of text drawn by our own window class (not the STATIC class), so that mouse
// presses, moves and releases reach it; the ruler's indent markers are labels that are dragged.
// A press captures the mouse until the release, as a dragged control needs.
#pragma once

#include <functional>
#include <string>

#include "platform/mouse.h"
#include "platform/painted_control.h"

namespace kestrel::platform {

class Label : public PaintedControl {
public:
    Label(Component* owner, Control* parent);

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    // With AutoSize the label takes the size of its text whenever caption or font change.
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);
    // Hides Control::SetFont so that an auto-sized label follows its new font.
    void SetFont(const FontSpec& font);
    // RGB colours; CLR_INVALID means the system's button text and button face colours.
    COLORREF TextColor() const { return textColor_; }
    void SetTextColor(COLORREF color);
    COLORREF Color() const { return color_; }
    void SetColor(COLORREF color);
    // "&" marks the next character as an accelerator (underlined) unless this is false.
    bool ShowAccelChar = true;

    // Sizes the label to its text (with AutoSize set this happens by itself).
    void AdjustSize();

    MouseButtonEvent OnMouseDown;
    MouseMoveEvent OnMouseMove;
    MouseButtonEvent OnMouseUp;
    // The mouse capture that a press took went to another window before the release (Alt+Tab,
    // a dialog): no OnMouseUp follows for that press.
    std::function<void()> OnCaptureLost;

    void Paint(HDC dc) override;

protected:
    const char* ClassName() const override { return "KestrelLabel"; }
    void CreateHandle() override;
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    UINT TextFormat() const;

    std::string caption_;
    bool autoSize_ = true;
    bool pressed_ = false;  // a press holds the capture and waits for its release
    COLORREF textColor_ = CLR_INVALID;
    COLORREF color_ = CLR_INVALID;
};

}  // namespace kestrel::platform
