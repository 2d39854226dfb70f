// What the model needs from a drawing surface: text widths and the system colours.
#pragma once

#include <cstdint>
#include <string>

#include "model/scale.h"

namespace kestrel {

// A colour as 0x00RRGGBB.
using Rgb = uint32_t;

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // Width in pixels of `text` in the current font; may raise when measuring fails.
    virtual int TextWidth(const std::string& text) = 0;

    // The scale of the window the text is measured for: the lengths around the text (faces,
    // gaps, rows) are given at 96 DPI and drawn at this scale.
    Scale Lengths() const { return scale_; }
    void SetLengths(Scale scale) { scale_ = scale; }

private:
    Scale scale_;
};

// A measurer with a fixed metric, for tools and tests without a display: every character is
// 6 pixels wide, whatever it is.
class FixedTextMeasurer final : public TextMeasurer {
public:
    static constexpr int kCharWidth = 6;
    int TextWidth(const std::string& text) override { return static_cast<int>(text.size()) * kCharWidth; }
};

class SystemColours {
public:
    virtual ~SystemColours() = default;
    virtual Rgb ButtonHighlight() const = 0;  // COLOR_BTNHIGHLIGHT
    virtual Rgb ButtonShadow() const = 0;     // COLOR_BTNSHADOW
};

// The classic default scheme: white highlight, grey shadow.
class ClassicColours final : public SystemColours {
public:
    Rgb ButtonHighlight() const override { return 0xFFFFFF; }
    Rgb ButtonShadow() const override { return 0x808080; }
};

// Text width of a caption without its "&" characters, plus 4.
int CaptionTextWidth(TextMeasurer& canvas, const std::string& text);
std::string StripAmpersands(const std::string& text);

}  // namespace kestrel
