#include "platform/paint_buffer.h"

namespace kestrel::platform {

HDC PaintBuffer::Ensure(HDC compatibleWith, int width, int height) {
    if (dc_ && width <= width_ && height <= height_) return dc_->get();
    if (!dc_) dc_.emplace(compatibleWith);
    const int w = width > width_ ? width : width_;
    const int h = height > height_ ? height : height_;
    // A 32-bit picture whatever the screen, so that colours come back as they were drawn.
    void* bits = nullptr;
    Bitmap bitmap = CreateDib32(dc_->get(), w, h, &bits);
    if (!bitmap) return bitmap_ ? dc_->get() : nullptr;
    SelectObject(dc_->get(), bitmap.get());  // the previous picture is deselected, then freed
    bitmap_ = std::move(bitmap);
    width_ = w;
    height_ = h;
    return dc_->get();
}

}  // namespace kestrel::platform
