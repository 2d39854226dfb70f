#include "model/canvas.h"

namespace kestrel {

std::string StripAmpersands(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '&') out += c;
    return out;
}

int CaptionTextWidth(TextMeasurer& canvas, const std::string& text) { return canvas.TextWidth(StripAmpersands(text)) + canvas.Lengths()(4); }

}  // namespace kestrel
