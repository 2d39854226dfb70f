/*
 * Reads, builds, encodes and compares pictures, and widens square ones with a disabled-looking
 * second half. CheckBmpFile checks a BMP file against its size as soon as it arrives, while
 * decoding waits until pixels are first asked for. TBm::Content holds either file bytes or given
 * pixels and makes and caches the other form on demand. Pictures can share one Content, so it is
 * turned in place only when a single picture refers to it. The decoder does not compare offsets
 * with the file size again, so a BmpLayout must only be used with the bytes it was made from.
 */
#include "model/picture.h"

#include <cstring>
#include <string>

#include "model/block_pool.h"
#include "model/byte_stream.h"
#include "model/diagnostics.h"

namespace kestrel {
namespace {

uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Le32(const uint8_t* p) {
    // Each byte is widened before its shift: as a plain int, a top byte of 0x80 or more shifted by
    // 24 would run into the sign bit.
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
void Put16(std::vector<uint8_t>& v, size_t at, uint16_t x) {
    v[at] = static_cast<uint8_t>(x);
    v[at + 1] = static_cast<uint8_t>(x >> 8);
}
void Put32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
    for (int i = 0; i < 4; ++i) v[at + i] = static_cast<uint8_t>(x >> (8 * i));
}

[[noreturn]] void Invalid(const char* why) {
    throw PictureError(std::string("Bitmap image is not valid: ") + why);
}

// One colour channel described by a bit mask, scaled to 0..255.
struct Channel {
    // The mask as stored in the file; zero means the channel is absent and reads as 0.
    uint32_t mask = 0;
    int shift = 0;
    // The largest value the channel can hold once shifted down: 31 for mask 0x7C00, whose shift is
    // 10.
    uint32_t max = 0;

    explicit Channel(uint32_t m) : mask(m) {
        // A zero mask has no set bit for the loop below to stop at.
        if (!mask) return;
        while (!((mask >> shift) & 1u)) ++shift;
        max = mask >> shift;
    }
    uint32_t Extract(uint32_t value) const {
        if (!mask) return 0;
        uint32_t v = (value & mask) >> shift;
        // Scales with rounding to nearest. With max 31, a value of 16 gives (4080 + 15) / 31 =
        // 132, and 31 gives 255. The product is 64 bits wide because a mask may cover up to 32
        // bits.
        return static_cast<uint32_t>((static_cast<uint64_t>(v) * 255 + max / 2) / max);
    }
};

// Where and how a checked BMP file holds its pixels.
struct BmpLayout {
    int width = 0;
    int height = 0;
    uint32_t bitCount = 0;
    // Set for a negative height in the file: the first stored row is then the top one.
    bool topDown = false;
    size_t pixelStart = 0;
    // Bytes from one stored row to the next, padding included.
    uint64_t stride = 0;
    // Red, green, blue; they stay zero for 24-bit and palette images, which do not use them.
    uint32_t masks[3] = {0, 0, 0};
    size_t paletteStart = 0;
    size_t paletteCount = 0;
    size_t paletteEntrySize = 4;
};

// Checks every field of a BMP file's headers against the file's size; raises PictureError for
// anything that cannot be decoded.
BmpLayout CheckBmpFile(const uint8_t* d, size_t size) {
    // 14 bytes of file header plus the smallest info header, 12 bytes. This also keeps size - 14
    // below from wrapping around.
    if (size < 14 + 12) Invalid("too short");
    if (d[0] != 'B' || d[1] != 'M') Invalid("no BM signature");
    const uint32_t offBits = Le32(d + 10);
    const uint32_t headerSize = Le32(d + 14);
    if (headerSize < 12 || headerSize > size - 14) Invalid("bad header size");

    BmpLayout layout;
    int64_t width = 0, height = 0;
    uint32_t compression = 0, clrUsed = 0;
    // The 12-byte header has unsigned 16-bit sizes, so it cannot describe a top-down image, and
    // its colour table entries take 3 bytes instead of 4.
    if (headerSize == 12) {
        width = Le16(d + 18);
        height = Le16(d + 20);
        if (Le16(d + 22) != 1) Invalid("planes");
        layout.bitCount = Le16(d + 24);
        layout.paletteEntrySize = 3;
    } else {
        // The fields read below reach up to offset 49 of the file, which a header of at least 40
        // bytes is sure to cover.
        if (headerSize < 40) Invalid("bad header size");
        width = static_cast<int32_t>(Le32(d + 18));
        int32_t h = static_cast<int32_t>(Le32(d + 22));
        if (Le16(d + 26) != 1) Invalid("planes");
        layout.bitCount = Le16(d + 28);
        compression = Le32(d + 30);
        clrUsed = Le32(d + 46);
        if (h < 0) {
            // INT32_MIN has no positive counterpart, so it must be refused before the sign is
            // flipped.
            if (h == INT32_MIN) Invalid("height");
            layout.topDown = true;
            h = -h;
        }
        height = h;
    }
    const uint32_t bitCount = layout.bitCount;
    if (width <= 0 || height <= 0) Invalid("empty or negative size");
    // Both factors are 64-bit and come from fields of at most 32 bits, so the product cannot
    // overflow before it is compared.
    if (width * height > TBm::kMaxPixels) Invalid("too large");
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32)
        Invalid("unsupported bit count");

    // End of the headers read so far; it moves past the masks and the colour table and never
    // exceeds size, which keeps the size - cursor subtractions below from wrapping.
    size_t cursor = 14 + headerSize;
    uint32_t* masks = layout.masks;
    if (compression == 3) {  // bit fields
        if (bitCount != 16 && bitCount != 32) Invalid("bit fields need 16 or 32 bits");
        // Headers of 52 bytes or more contain the masks themselves; after a shorter one they
        // follow as 12 extra bytes, which the cursor must skip.
        if (headerSize >= 52) {
            for (int i = 0; i < 3; ++i) masks[i] = Le32(d + 14 + 40 + 4 * i);
        } else {
            if (size - cursor < 12) Invalid("bit field masks cut");
            for (int i = 0; i < 3; ++i) masks[i] = Le32(d + cursor + 4 * i);
            cursor += 12;
        }
    } else if (compression != 0) {
        Invalid("compressed bitmaps are not supported");
    } else if (bitCount == 16) {
        // Without bit fields, 16-bit pixels hold five bits per channel and the top bit is ignored.
        masks[0] = 0x7C00;
        masks[1] = 0x03E0;
        masks[2] = 0x001F;
    } else if (bitCount == 32) {
        masks[0] = 0xFF0000;
        masks[1] = 0x00FF00;
        masks[2] = 0x0000FF;
    }

    if (bitCount <= 8) {
        // A count of zero stands for the full table: 16 entries at 4 bits. A smaller stated count
        // is kept, so pixels may refer to entries that do not exist; the decoder handles those.
        const size_t count = clrUsed ? clrUsed : (1u << bitCount);
        if (count > 256) Invalid("colour table too large");
        // Dividing the room left, rather than multiplying the count, keeps the comparison free of
        // overflow.
        if ((size - cursor) / layout.paletteEntrySize < count) Invalid("colour table cut");
        layout.paletteStart = cursor;
        layout.paletteCount = count;
        cursor += count * layout.paletteEntrySize;
    }

    // Pixel rows start at the offset the file header gives; an offset inside the headers or the
    // colour table is a lie we do not follow.
    const size_t pixelStart = offBits ? offBits : cursor;
    if (pixelStart < cursor || pixelStart > size) Invalid("bad pixel offset");
    // Rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32
    // = 4 words, so 16 bytes for 15 used.
    const uint64_t stride = ((static_cast<uint64_t>(width) * bitCount + 31) / 32) * 4;
    // Together with the offset check above, this is what lets the decoder read every row without
    // looking at the file size.
    if (stride * static_cast<uint64_t>(height) > size - pixelStart) Invalid("pixel data cut");
    layout.width = static_cast<int>(width);
    layout.height = static_cast<int>(height);
    layout.pixelStart = pixelStart;
    layout.stride = stride;
    return layout;
}

// The pixels of a file CheckBmpFile accepted, top row first.
std::vector<Rgb> DecodeBmpPixels(const uint8_t* d, const BmpLayout& layout) {
    const int64_t width = layout.width;
    const int64_t height = layout.height;
    const uint32_t bitCount = layout.bitCount;
    std::vector<Rgb> palette(layout.paletteCount);
    for (size_t i = 0; i < layout.paletteCount; ++i) {
        const uint8_t* e = d + layout.paletteStart + i * layout.paletteEntrySize;
        // Table entries are stored blue, green, red; a fourth byte, where there is one, is
        // ignored.
        palette[i] = (static_cast<Rgb>(e[2]) << 16) | (static_cast<Rgb>(e[1]) << 8) | e[0];
    }
    std::vector<Rgb> pixels(static_cast<size_t>(width * height), 0);
    const Channel r(layout.masks[0]), g(layout.masks[1]), b(layout.masks[2]);
    for (int64_t row = 0; row < height; ++row) {
        const uint8_t* src = d + layout.pixelStart + layout.stride * static_cast<uint64_t>(row);
        // Files normally store the bottom row first, so stored row 0 lands at height - 1 unless
        // the image is top-down.
        const int64_t y = layout.topDown ? row : height - 1 - row;
        Rgb* dst = pixels.data() + y * width;
        switch (bitCount) {
            case 1:
            case 4:
            case 8:
                for (int64_t x = 0; x < width; ++x) {
                    const uint64_t bit = static_cast<uint64_t>(x) * bitCount;
                    const uint32_t byte = src[bit / 8];
                    // The leftmost pixel sits in the highest bits of a byte. At 4 bits, x = 2
                    // starts at bit 8 and takes byte 1 shifted by 4; x = 3 starts at bit 12 and
                    // takes the same byte shifted by 0.
                    const uint32_t index = (byte >> (8 - bitCount - bit % 8)) & ((1u << bitCount) - 1);
                    // An index past a short colour table becomes black instead of reading beyond
                    // the palette.
                    dst[x] = index < palette.size() ? palette[index] : 0;
                }
                break;
            case 24:
                for (int64_t x = 0; x < width; ++x)
                    dst[x] = (static_cast<Rgb>(src[x * 3 + 2]) << 16) | (static_cast<Rgb>(src[x * 3 + 1]) << 8) |
                             src[x * 3];
                break;
            default:  // 16 and 32 bits
                for (int64_t x = 0; x < width; ++x) {
                    const uint32_t v = bitCount == 16 ? Le16(src + x * 2) : Le32(src + x * 4);
                    dst[x] = (r.Extract(v) << 16) | (g.Extract(v) << 8) | b.Extract(v);
                }
                break;
        }
    }
    return pixels;
}

// A 24-bit BMP file of the pixels.
std::vector<uint8_t> EncodeBmpFile(int width, int height, const std::vector<Rgb>& pixels) {
    const size_t stride = ((static_cast<size_t>(width) * 24 + 31) / 32) * 4;
    const size_t imageSize = stride * height;
    // The zero fill supplies the row padding and the header fields not set below, among them the
    // compression field, where 0 means uncompressed.
    std::vector<uint8_t> f(54 + imageSize, 0);
    f[0] = 'B';
    f[1] = 'M';
    Put32(f, 2, static_cast<uint32_t>(f.size()));
    Put32(f, 10, 54);
    Put32(f, 14, 40);
    Put32(f, 18, static_cast<uint32_t>(width));
    Put32(f, 22, static_cast<uint32_t>(height));
    Put16(f, 26, 1);
    Put16(f, 28, 24);
    Put32(f, 34, static_cast<uint32_t>(imageSize));
    for (int y = 0; y < height; ++y) {
        // The height is written as positive, which means bottom row first, so the rows are placed
        // in reverse.
        uint8_t* row = f.data() + 54 + stride * (height - 1 - y);
        const Rgb* src = pixels.data() + static_cast<size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            const Rgb c = src[x];
            row[x * 3] = static_cast<uint8_t>(c);
            row[x * 3 + 1] = static_cast<uint8_t>(c >> 8);
            row[x * 3 + 2] = static_cast<uint8_t>(c >> 16);
        }
    }
    return f;
}

// A square picture of side h and its disabled half beside it: 2h x h pixels.
std::vector<Rgb> WithDisabledHalf(const std::vector<Rgb>& in, int h, Rgb highlight, Rgb shadow) {
    std::vector<Rgb> out(static_cast<size_t>(2 * h) * h);
    // The top left pixel decides the background colour; every pixel equal to it stays unchanged in
    // the disabled half. The input must therefore have at least one pixel.
    const Rgb key = in[0];
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < h; ++x) {
            const Rgb c = in[static_cast<size_t>(y) * h + x];
            out[static_cast<size_t>(y) * 2 * h + x] = c;
            Rgb disabled;
            if (c == key) {
                disabled = key;
            } else {
                int sum = static_cast<int>((c >> 16) & 0xFF) + static_cast<int>((c >> 8) & 0xFF) + static_cast<int>(c & 0xFF);
                // The channel sum picks one of three shades: 0x808080 sums to 384 and turns white,
                // 0x404040 to 192 and takes the highlight, 0x202020 to 96 and takes the shadow.
                disabled = sum > 205 ? 0xFFFFFF : (sum >= 128 ? highlight : shadow);
            }
            out[static_cast<size_t>(y) * 2 * h + h + x] = disabled;
        }
    }
    return out;
}

}  // namespace

// The contents are made from one source on first use: the pixels of a BMP file, or pixels given.
// A square picture can also stand for itself with its disabled half beside it.
class TBm::Content {
public:
    Content(int width, int height) : width_(width), height_(height) {}

    static std::shared_ptr<Content> FromFile(SharedBytes file, const BmpLayout& layout) {
        auto c = std::allocate_shared<Content>(PoolAllocator<Content>(), layout.width, layout.height);
        c->file_ = std::move(file);
        c->haveFile_ = true;
        c->layout_ = layout;
        return c;
    }
    static std::shared_ptr<Content> FromPixels(int width, int height, std::vector<Rgb> pixels) {
        auto c = std::allocate_shared<Content>(PoolAllocator<Content>(), width, height);
        c->pixels_ = std::move(pixels);
        c->havePixels_ = true;
        return c;
    }
    static std::shared_ptr<Content> WithDisabledHalf(const TBm& square, Rgb highlight, Rgb shadow) {
        auto c = std::allocate_shared<Content>(PoolAllocator<Content>(), 2 * square.Height(), square.Height());
        // The square picture is kept so that the second half need not be computed until pixels are
        // asked for.
        c->square_ = square;
        c->SetDisabledHalf(highlight, shadow);
        return c;
    }
    // Turns the contents of a square picture into those of the picture with its disabled half:
    // only for contents no picture but the one being turned refers to.
    void TurnIntoDisabledHalf(Rgb highlight, Rgb shadow) {
        width_ = 2 * height_;
        // Pixels decoded from a file can be decoded again; pixels given are all there is.
        if (havePixels_ && !haveFile_) square_ = TBm::FromPixels(height_, height_, std::move(pixels_));
        // Whatever was cached describes the square picture; left in place, Pixels and FileData
        // would go on returning it at the old width.
        pixels_.clear();
        havePixels_ = false;
        encoded_.clear();
        SetDisabledHalf(highlight, shadow);
    }

    // Makes the pixels on the first call and returns the cached ones afterwards. The reference
    // points into these contents, so it must not be used after they are destroyed or turned.
    const std::vector<Rgb>& Pixels() {
        if (!havePixels_) {
            if (!disabledHalf_) {
                pixels_ = DecodeBmpPixels(file_.data(), layout_);
            } else if (haveFile_) {
                // layout_ still describes the square picture in the file, so decoding gives
                // height_ x height_ pixels, as the widening expects.
                pixels_ = kestrel::WithDisabledHalf(DecodeBmpPixels(file_.data(), layout_), height_, highlight_, shadow_);
            } else {
                pixels_ = kestrel::WithDisabledHalf(square_.Pixels(), height_, highlight_, shadow_);
                square_ = TBm();  // not needed any more
            }
            // Set only after the pixels are complete, so if decoding runs out of memory the next
            // call tries again.
            havePixels_ = true;
        }
        return pixels_;
    }
    // The BMP file: the one read, or one encoded from the pixels.
    const uint8_t* FileData(size_t& size) {
        // With a disabled half, the file read holds only the square picture and cannot stand for
        // this one.
        if (haveFile_ && !disabledHalf_) {
            size = file_.size();
            return file_.data();
        }
        if (encoded_.empty()) encoded_ = EncodeBmpFile(width_, height_, Pixels());
        size = encoded_.size();
        return encoded_.data();
    }
    const std::vector<uint8_t>& File() {
        // Empty can mark "not made yet" because an encoded file has at least its 54 header bytes
        // and an accepted one at least 26.
        if (encoded_.empty()) {
            if (haveFile_ && !disabledHalf_) {
                encoded_.assign(file_.begin(), file_.end());
            } else {
                encoded_ = EncodeBmpFile(width_, height_, Pixels());
            }
        }
        return encoded_;
    }

private:
    void SetDisabledHalf(Rgb highlight, Rgb shadow) {
        disabledHalf_ = true;
        highlight_ = highlight;
        shadow_ = shadow;
    }

    // Size of the finished picture; with a disabled half made from a file, this is twice
    // layout_.width.
    int width_;
    int height_;
    // A BMP file read: of this picture, or of the square one with disabled half.
    SharedBytes file_;
    bool haveFile_ = false;
    // Meaningful only when haveFile_ is set, and only for the bytes in file_.
    BmpLayout layout_;
    std::vector<Rgb> pixels_;
    bool havePixels_ = false;
    std::vector<uint8_t> encoded_;  // the BMP file when made here, or a copy of the one read
    // With a disabled half, made from the file or from the square picture.
    bool disabledHalf_ = false;
    // Source for the disabled half when there is no file; released once the pixels are made.
    TBm square_;
    Rgb highlight_ = 0;
    Rgb shadow_ = 0;
};

TBm TBm::FromBmpFile(std::vector<uint8_t> file) { return FromBmpBytes(SharedBytes(std::move(file))); }

TBm TBm::FromBmpBytes(SharedBytes file) {
    // A malformed file raises PictureError here, before a picture exists, rather than at the later
    // first use of its pixels.
    const BmpLayout layout = CheckBmpFile(file.data(), file.size());
    TBm pic;
    pic.width_ = layout.width;
    pic.height_ = layout.height;
    pic.content_ = Content::FromFile(std::move(file), layout);
    return pic;
}

TBm TBm::FromPixels(int width, int height, std::vector<Rgb> pixels) {
    // Negative sizes are ruled out first, since the cast to size_t would turn them into huge
    // values.
    if (width < 0 || height < 0 || static_cast<int64_t>(width) * height > kMaxPixels ||
        pixels.size() != static_cast<size_t>(width) * height)
        throw PictureError("Bitmap image is not valid: pixel count does not match the size");
    TBm pic;
    pic.width_ = width;
    pic.height_ = height;
    if (!pic.Empty()) pic.content_ = Content::FromPixels(width, height, std::move(pixels));
    return pic;
}

TBm TBm::NoPicture(int height) {
    // Every command starts with the stand-in of the usual height: they all share one.
    if (height == 19) {
        static const TBm shared = FromPixels(1, 19, std::vector<Rgb>(19, 0xFFFFFF));
        return shared;
    }
    return FromPixels(1, height, std::vector<Rgb>(static_cast<size_t>(height), 0xFFFFFF));
}

// A const call may still decode and fill the cache in the contents, and other pictures sharing
// them then find the pixels ready. Without contents, a static empty vector gives the reference
// something lasting to refer to.
const std::vector<Rgb>& TBm::Pixels() const {
    static const std::vector<Rgb> kNone;
    return content_ ? content_->Pixels() : kNone;
}

const std::vector<uint8_t>& TBm::BmpFile() const {
    static const std::vector<uint8_t> kNone;
    return content_ ? content_->File() : kNone;
}

const uint8_t* TBm::BmpFileData(size_t& size) const {
    size = 0;
    return content_ ? content_->FileData(size) : nullptr;
}

void TBm::ReadData(ByteStream& stream) {
    WriteTrace("Tbm.ReadData in");
    uint8_t countBytes[4];
    stream.ReadExact(countBytes, 4);
    const uint32_t count = Le32(countBytes);
    // The count comes from the stream, so it is compared with what is left before that many bytes
    // are asked for.
    if (count > stream.Remaining()) throw StreamError("Stream read error");
    if (count == 0) {
        *this = TBm();
    } else {
        *this = FromBmpBytes(stream.ReadShared(count));
    }
    WriteTrace("Tbm.ReadData out");
}

// Writes a 32-bit length and then the BMP file, the form ReadData expects. An empty picture is
// written as length 0, which reads back as empty, and one read from a file and not widened goes
// out with its original bytes.
void TBm::WriteData(ByteStream& stream) const {
    size_t size = 0;
    const uint8_t* file = BmpFileData(size);
    RecordWriter w(stream);
    w.U32(static_cast<uint32_t>(size));
    w.Bytes(file, size);
}

// Compares sizes first and then shared contents, so pixels are decoded only when neither settles
// it. Files of different bit depths are equal if they decode to the same pixels.
bool TBm::operator==(const TBm& other) const {
    return width_ == other.width_ && height_ == other.height_ &&
           (content_ == other.content_ || Pixels() == other.Pixels());
}

TBm NormalisePicture(const TBm& picture, const SystemColours& colours) {
    const int w = picture.Width();
    const int h = picture.Height();
    // Only square pictures are widened: 16 x 16 becomes 32 x 16, while 32 x 16 and 20 x 16 come
    // back as they are. A 0 x 0 picture meets the first condition, so WithDisabledHalf never sees
    // an empty pixel list.
    if (w == 2 * h || w != h) return picture;
    TBm out;
    out.width_ = 2 * h;
    out.height_ = h;
    out.content_ = TBm::Content::WithDisabledHalf(picture, colours.ButtonHighlight(), colours.ButtonShadow());
    return out;
}

TBm NormalisePicture(TBm&& picture, const SystemColours& colours) {
    const int w = picture.Width();
    const int h = picture.Height();
    // Contents shared with another picture must not change under it, so any use count other than
    // one takes the route that builds new contents.
    if (w == 2 * h || w != h || picture.content_.use_count() != 1) return NormalisePicture(picture, colours);
    // Nothing else sees these contents: they become the normalised picture's.
    picture.content_->TurnIntoDisabledHalf(colours.ButtonHighlight(), colours.ButtonShadow());
    // The picture keeps its own copy of the width, which has to follow the one changed in the
    // contents.
    picture.width_ = 2 * h;
    return std::move(picture);
}

}  // namespace kestrel
