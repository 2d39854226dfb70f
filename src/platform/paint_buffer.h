// An off-screen picture that a window paints into before copying to the screen. It only grows:
// a window that shrinks keeps the larger picture for when it grows again.
#pragma once

#include <windows.h>

#include <optional>

#include "platform/gdi.h"

namespace kestrel::platform {

class PaintBuffer {
public:
    // The buffer's DC, with a 32-bit picture at least `width` x `height` selected; none when no
    // picture could be made at all (a failed growth keeps the smaller one).
    HDC Ensure(HDC compatibleWith, int width, int height);
    HDC dc() const { return dc_ ? dc_->get() : nullptr; }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    Bitmap bitmap_;  // destroyed after the DC that holds it
    std::optional<MemoryDC> dc_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace kestrel::platform
