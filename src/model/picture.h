// TBm: a command picture. Portable pixels plus the Windows BMP file they were read from.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include "model/byte_stream.h"
#include "model/canvas.h"

namespace kestrel {

// Raised for BMP data that cannot be decoded.
class PictureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TBm {
public:
    // Decoded sizes are capped so that a header cannot make us allocate without bound.
    static constexpr int64_t kMaxPixels = 16 * 1024 * 1024;

    TBm() = default;  // empty: 0 x 0, no file

    // Takes a BMP file (file header, information header, colour table, pixel rows). Uncompressed
    // 1, 4, 8, 16, 24 and 32 bits per pixel and 16/32-bit bit fields are accepted. Every header
    // field is checked here, so a bad file raises at once; the pixels themselves are decoded when
    // first asked for, which cannot fail any more.
    static TBm FromBmpFile(std::vector<uint8_t> file);
    // Makes a picture from pixels (row-major, top row first); its BMP file is a 24-bit one,
    // encoded when first asked for.
    static TBm FromPixels(int width, int height, std::vector<Rgb> pixels);
    // The stand-in for "no picture": 1 pixel wide, `height` high.
    static TBm NoPicture(int height = 19);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }
    Rgb Pixel(int x, int y) const { return Pixels()[static_cast<size_t>(y) * width_ + x]; }
    // Row-major, top row first; empty for an empty picture.
    const std::vector<Rgb>& Pixels() const;
    // The BMP file bytes: as read, or as encoded from the pixels; empty for an empty picture.
    const std::vector<uint8_t>& BmpFile() const;
    // The same bytes where they lie, without a copy: valid while the picture lives unchanged.
    const uint8_t* BmpFileData(size_t& size) const;
    // Identifies the picture's contents while the picture or a copy of it lives: copies share
    // one identity, so whatever is made from the pixels can be kept under it.
    const void* Identity() const { return content_.get(); }

    // Stream form: 32-bit little-endian byte count N, then N bytes of BMP file. Reading writes the
    // trace lines "Tbm.ReadData in" and "Tbm.ReadData out"; a count beyond the stream's end or
    // undecodable data raises (StreamError / PictureError) and leaves the picture unchanged.
    void ReadData(ByteStream& stream);
    void WriteData(ByteStream& stream) const;

    bool operator==(const TBm& other) const;
    bool operator!=(const TBm& other) const { return !(*this == other); }

    // The contents behind a picture: its pixels and its file, each made from the other (or, for a
    // picture with a disabled half, from the picture it was made from) on first use. Copies of a
    // picture share them. Not for use from more than one thread at a time.
    class Content;

private:
    friend TBm NormalisePicture(const TBm& picture, const SystemColours& colours);
// The same for a picture that is not needed any more: its contents are reused where they can be.
TBm NormalisePicture(TBm&& picture, const SystemColours& colours);
    friend TBm NormalisePicture(TBm&& picture, const SystemColours& colours);

    static TBm FromBmpBytes(SharedBytes file);

    int width_ = 0;
    int height_ = 0;
    std::shared_ptr<Content> content_;  // null for an empty picture
};

// The picture normalisation applied after reading: a square picture (w = h) gets a disabled half
// built from it and comes back 2h wide; any other shape comes back unchanged.
TBm NormalisePicture(const TBm& picture, const SystemColours& colours);
// The same for a picture that is not needed any more: its contents are reused where they can be.
TBm NormalisePicture(TBm&& picture, const SystemColours& colours);

}  // namespace kestrel
