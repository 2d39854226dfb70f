// A panel: a container that fills itself with the button face colour, draws an optional outer
// and inner bevel and a one-line caption (tabs expanded to the default tab stops).
// Aligned children are laid out over the whole client area, bevels included.
#pragma once

#include <functional>
#include <string>

#include "platform/painted_control.h"

namespace kestrel::platform {

enum class BevelKind { None, Raised, Lowered };
enum class TextAlignment { Left, Center, Right };

class Panel : public PaintedControl {
public:
    Panel(Component* owner, Control* parent);

    BevelKind BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(BevelKind kind);
    BevelKind BevelInner() const { return bevelInner_; }
    void SetBevelInner(BevelKind kind);
    // Pixels between the outer and the inner bevel.
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int pixels);
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    TextAlignment Alignment() const { return alignment_; }
    void SetAlignment(TextAlignment alignment);

    // Raised after the panel's size changed and its aligned children were laid out again.
    std::function<void()> OnResize;

    void Paint(HDC dc) override;

protected:
    const char* ClassName() const override { return "KestrelPanel"; }
    void Resized() override;

private:
    BevelKind bevelOuter_ = BevelKind::Raised;
    BevelKind bevelInner_ = BevelKind::None;
    int borderWidth_ = 0;
    std::string caption_;
    TextAlignment alignment_ = TextAlignment::Center;
};

// Draws a one-pixel bevel of `kind` inside `rect` and moves `rect` in past it.
void DrawBevel(HDC dc, RECT& rect, BevelKind kind);

}  // namespace kestrel::platform
